/*
 * Draws the program's pictures in code with QPainter instead of loading image files: a sky with a
 * tilted airliner over a departures board for the splash, a board with an amber airliner on top
 * for the About box, and an airliner on a rounded dark square for the icon. The airliner outline
 * is a path in its own box, running from 0 to `length` along x and centred on y = 0, so each
 * caller translates and rotates the painter before drawing it. Board rows are drawn one letter
 * cell at a time with Palette's flapFont and drawFlap.
 */
#include "artwork/Artwork.h"

#include "artwork/Palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quillby::artwork {

namespace {

// The sky gradient's two ends: kSky1 at the top of the picture, kSky2 at the horizon where the
// board begins.
const QColor kSky1(40, 92, 160);
const QColor kSky2(140, 190, 235);

// An airliner seen from above, nose to the right, in a box of `length`.
QPainterPath airliner(qreal length) {
    // Every point is a fraction of `length`: x runs from the tail at 0 to the nose at w, and the
    // wingtips reach 0.48 w above and below the centre line, so the path fills a box w wide and
    // about 0.96 w tall.
    const qreal w = length;
    QPainterPath p;
    // Fuselage.
    p.addRoundedRect(QRectF(0, -w * 0.045, w, w * 0.09), w * 0.045, w * 0.045);
    // Wings and tail.
    QPolygonF wing;
    wing << QPointF(w * 0.55, 0) << QPointF(w * 0.30, -w * 0.48) << QPointF(w * 0.40, -w * 0.48)
         << QPointF(w * 0.68, 0) << QPointF(w * 0.40, w * 0.48) << QPointF(w * 0.30, w * 0.48);
    p.addPolygon(wing);
    QPolygonF tail;
    tail << QPointF(w * 0.12, 0) << QPointF(w * 0.02, -w * 0.18) << QPointF(w * 0.08, -w * 0.18)
         << QPointF(w * 0.2, 0) << QPointF(w * 0.08, w * 0.18) << QPointF(w * 0.02, w * 0.18);
    p.addPolygon(tail);
    // The fuselage, wings and tail overlap, and under the path's default odd-even fill the
    // overlaps would show as holes; simplified() merges them into one outline with no crossing
    // edges.
    return p.simplified();
}

// One row of split-flap letters.
void drawFlaps(QPainter& p, const QString& text, QPointF at, qreal cellWidth, qreal cellHeight) {
    // The letters are 78% of the cell's height: a 22 px cell gets 17 px letters, a 27 px cell 21
    // px.
    p.setFont(flapFont(static_cast<int>(cellHeight * 0.78)));
    for (int i = 0; i < text.size(); ++i) {
        // Cells stand 2 px apart: with 20 px cells, cell i starts 22 i px to the right, so
        // "QUILLBY" spans 7 × 22 − 2 = 152 px.
        const QRectF cell(at.x() + i * (cellWidth + 2), at.y(), cellWidth, cellHeight);
        drawFlap(p, cell, text.mid(i, 1), kAmber, 1);
    }
}

void drawBoard(QPainter& p, const QRect& area, const QStringList& rows, qreal cellWidth,
               qreal cellHeight) {
    p.fillRect(area, kBoard);
    // Rows start 6 px inside the board's top-left corner, with 4 px between rows.
    qreal y = area.top() + 6;
    for (const QString& row : rows) {
        drawFlaps(p, row, QPointF(area.left() + 6, y), cellWidth, cellHeight);
        y += cellHeight + 4;
    }
}

} // namespace

QPixmap splashPicture() {
    QPixmap pixmap(203, 120);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 60);
    sky.setColorAt(0, kSky1);
    sky.setColorAt(1, kSky2);
    p.fillRect(QRect(0, 0, 203, 60), sky);
    p.save();
    // Puts the tail at (118, 30), halfway down the sky; the negative angle turns the nose 12°
    // upwards, since y grows downwards, and a 70 px airliner reaches to about x = 186.
    p.translate(118, 30);
    p.rotate(-12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 245, 250));
    p.drawPath(airliner(70));
    p.restore();
    // The board fills the lower half: two 22 px rows at y = 66 and y = 92.
    drawBoard(p, QRect(0, 60, 203, 60), {"QUILLBY", "DEP 0645"}, 20, 22);
    return pixmap;
}

QPixmap aboutPicture() {
    QPixmap pixmap(299, 103);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Three 27 px rows at y = 6, 37 and 68, the last ending at 95 within the 103 px height; "LIRF
    // 0645" ends at 6 + 10 × 19 − 2 = 194 px, left of the airliner placed at 206.
    drawBoard(p, QRect(0, 0, 299, 103), {"QUILLBY", "LIRF  0645", "EGLL  0710"}, 17, 27);
    // The airliner is drawn after the board so it lies over the flaps.
    p.save();
    p.translate(206, 22);
    p.rotate(-20);
    p.setPen(Qt::NoPen);
    p.setBrush(kAmber);
    p.drawPath(airliner(56));
    p.restore();
    return pixmap;
}

QPixmap programIcon(int size) {
    QPixmap pixmap(size, size);
    // The corners outside the rounded square stay see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBoard);
    p.drawRoundedRect(QRectF(0, 0, size, size), size * 0.18, size * 0.18);
    // Rotates about the icon's centre, then shifts back by half the airliner's 0.8 size length, so
    // the airliner is centred and points to the upper right.
    p.translate(size * 0.5, size * 0.5);
    p.rotate(-45);
    p.translate(-size * 0.4, 0);
    p.setBrush(kAmber);
    p.drawPath(airliner(size * 0.8));
    return pixmap;
}

} // namespace quillby::artwork
