/*
 * Paints the strip above the boards and reports clicks on it. set() stores the airport, clock and
 * zone texts with the look, then schedules a repaint. paintEvent draws the clock right-aligned in
 * the upper 70%, the airport cut with an ellipsis into the room left of it, the zone small
 * beneath, and a rule along the bottom. A mouse release anywhere calls clicked when it is set.
 */
#include "hall/BoardHeader.h"

#include "artwork/Palette.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

namespace quillby::hall {

BoardHeader::BoardHeader(QWidget* parent) : QWidget(parent) {
    // Allowed because paintEvent fills the whole rect before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    setToolTip("Click to choose the airport");
}

void BoardHeader::set(QString airport, QString clock, QString zone, Look look) {
    m_airport = std::move(airport);
    m_clock = std::move(clock);
    m_zone = std::move(zone);
    m_look = look;
    update();
}

void BoardHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), boardBackground(m_look));
    const qreal h = height();
    // The type scales with the height: a 100-pixel strip gets 42-pixel letters, never fewer than
    // 8.
    const int pixels = std::max(8, static_cast<int>(h * 0.42));
    QFont font =
        m_look == Look::SplitFlap ? artwork::flapFont(pixels) : artwork::plainFont(pixels, true);
    p.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal margin = h * 0.3;
    const qreal clockWidth = metrics.horizontalAdvance(m_clock) + margin;
    p.setPen(boardText(m_look));
    p.drawText(QRectF(width() - clockWidth - margin, 0, clockWidth, h * 0.7),
               Qt::AlignRight | Qt::AlignVCenter, m_clock);
    p.drawText(QRectF(margin, 0, width() - clockWidth - 3 * margin, h * 0.7),
               Qt::AlignLeft | Qt::AlignVCenter,
               metrics.elidedText(m_airport, Qt::ElideRight, width() - clockWidth - 3 * margin));
    font.setBold(false);
    font.setPixelSize(std::max(11, static_cast<int>(h * 0.22)));
    p.setFont(font);
    p.drawText(QRectF(margin, h * 0.68, width() - 2 * margin, h * 0.3),
               Qt::AlignRight | Qt::AlignVCenter, m_zone);
    p.setPen(QPen(boardText(m_look), 1));
    p.drawLine(QPointF(0, h - 1), QPointF(width(), h - 1));
}

void BoardHeader::mouseReleaseEvent(QMouseEvent*) {
    // Calling an empty std::function throws std::bad_function_call, so it is checked first.
    if (clicked) {
        clicked();
    }
}

} // namespace quillby::hall
