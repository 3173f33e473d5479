/*
 * Supplies the board's fonts and draws single flaps. Each font is asked for by family name with a
 * style hint, so Qt falls back to some monospace or sans-serif family when that one is missing;
 * pixel sizes keep letters tied to cell sizes.
 */
#include "artwork/Palette.h"

#include <QPainter>

namespace quillby::artwork {

QFont flapFont(int pixelSize) {
    QFont font("DejaVu Sans Mono");
    font.setStyleHint(QFont::Monospace);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

QFont plainFont(int pixelSize, bool bold) {
    QFont font("DejaVu Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    font.setPixelSize(pixelSize);
    return font;
}

void drawFlap(QPainter& p, const QRectF& flap, const QString& letter, const QColor& colour,
              qreal seamWidth) {
    p.fillRect(flap, kFlap);
    p.setPen(QPen(kBoard, seamWidth));
    // The seam runs across the vertical centre, under the letter.
    p.drawLine(QPointF(flap.left(), flap.center().y()), QPointF(flap.right(), flap.center().y()));
    // An empty letter leaves a blank flap.
    if (!letter.isEmpty()) {
        p.setPen(colour);
        p.drawText(flap, Qt::AlignCenter, letter);
    }
}

} // namespace quillby::artwork
