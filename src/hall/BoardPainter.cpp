#include "hall/BoardPainter.h"

#include "artwork/Palette.h"
#include "hall/Utf8Text.h"

#include <algorithm>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace quillby::hall {

namespace {

using artwork::kAmber;
using artwork::kAmberDim;
using artwork::kBoard;
using artwork::kGreen;
using artwork::kRed;

// The plain board's title strip, column titles and the line under them.
const QColor kPlainTitles(255, 220, 0);

// The letters of a board, never smaller than can be drawn.
QFont monoFont(qreal pixels) {
    return artwork::flapFont(std::max(6, static_cast<int>(pixels)));
}

QFont plainFont(qreal pixels, bool bold) {
    return artwork::plainFont(std::max(6, static_cast<int>(pixels)), bold);
}

// The plain look's colours of titles, alternate rows and statuses, on paper.
QColor paperStatusColour(hallview::BoardStatus status) {
    switch (status) {
    case hallview::BoardStatus::kBoarding:
        return QColor(0, 110, 0);
    case hallview::BoardStatus::kCancelled:
        return QColor(190, 0, 0);
    case hallview::BoardStatus::kDeparted:
    case hallview::BoardStatus::kLanded:
    case hallview::BoardStatus::kTraining:
        return QColor(90, 90, 90);
    default:
        return QColor(Qt::black);
    }
}

QColor titleColour(Look look) {
    return look == Look::Paper ? QColor(Qt::black) : kPlainTitles;
}

QColor statusColour(Look look, hallview::BoardStatus status) {
    if (look == Look::Paper) {
        return paperStatusColour(status);
    }
    switch (status) {
    case hallview::BoardStatus::kBoarding:
        return look == Look::SplitFlap ? kGreen : QColor(120, 255, 120);
    case hallview::BoardStatus::kCancelled:
        return kRed;
    case hallview::BoardStatus::kDeparted:
    case hallview::BoardStatus::kLanded:
    case hallview::BoardStatus::kTraining:
        return look == Look::SplitFlap ? kAmberDim : QColor(170, 170, 170);
    default:
        return look == Look::SplitFlap ? kAmber : QColor(Qt::white);
    }
}

// A text in split-flap tiles, one character a tile, cut to `cells`.
void drawTiles(QPainter& p, const QString& text, qreal x, qreal y, const BoardMetrics& m, int cells,
               const QColor& colour) {
    const qreal gap = std::max<qreal>(1, m.cell * 0.08);
    const qreal top = y + m.row * 0.08;
    const qreal height = m.row * 0.84;
    for (int i = 0; i < cells; ++i) {
        const QRectF tile(x + i * m.cell + gap / 2, top, m.cell - gap, height);
        artwork::drawFlap(p, tile, text.mid(i, 1), colour, std::max<qreal>(1, m.row * 0.03));
    }
}

// A text longer than its tiles, cut after its last whole word when that keeps most of it, as a
// board's operator would write "AIRBUS A320-200" rather than "AIRBUS A320-200 SW".
QString cutToCells(const QString& text, int cells) {
    if (text.size() <= cells) {
        return text;
    }
    const int space = text.lastIndexOf(' ', cells);
    return space >= cells / 2 ? text.left(space) : text.left(cells);
}

} // namespace

const std::vector<HallColumn> kHallColumns = {
    {"Time", "Time", 5}, {"Flight", "Flight", 7},      {"Airline", "Airline", 10},
    {"To", "From", 17},  {"Aircraft", "Aircraft", 18}, {"Reg.", "Reg.", 7},
    {"Rmk", "Rmk", 4},   {"Status", "Status", 9},
};

int hallCells() {
    int cells = 2; // margins
    for (const HallColumn& column : kHallColumns) {
        cells += column.cells + 1;
    }
    return cells - 1;
}

BoardMetrics BoardMetrics::forSize(qreal width, qreal windowHeight) {
    BoardMetrics m;
    m.cell = std::max<qreal>(6, width / hallCells());
    // Text no taller than the window allows for a dozen rows and the titles.
    const qreal byWidth = m.cell * 1.55;
    const qreal byHeight = windowHeight / 16;
    m.font = std::clamp(std::min(byWidth, byHeight * 0.62), 9.0, 120.0);
    m.cell = std::min(m.cell, m.font / 1.55);
    m.row = m.font * 1.5;
    m.title = m.row * 1.3;
    m.header = m.row * 0.8;
    m.left = (width - (hallCells() - 2) * m.cell) / 2;
    return m;
}

int BoardMetrics::rowsIn(qreal height) const {
    return std::max(1, static_cast<int>((height - title - header) / row));
}

std::vector<QString> lineTexts(const hallview::BoardLine& line) {
    return {fromUtf8(line.time),        fromUtf8(line.flight),   fromUtf8(line.airline),
            fromUtf8(line.airportName), fromUtf8(line.aircraft), fromUtf8(line.registration),
            fromUtf8(line.remarks),     fromUtf8(line.status)};
}

QColor boardBackground(Look look) {
    return look == Look::SplitFlap ? kBoard
           : look == Look::Paper   ? QColor(Qt::white)
                                   : QColor(Qt::black);
}
QColor boardText(Look look) {
    return look == Look::SplitFlap ? kAmber
           : look == Look::Paper   ? QColor(Qt::black)
                                   : QColor(Qt::white);
}

void paintBoard(QPainter& p, const QRectF& area, const BoardMetrics& m, Look look, bool arrivals,
                const std::vector<hallview::BoardLine>& lines, std::size_t first, std::size_t count,
                const QString& corner, const QString& empty) {
    p.save();
    p.setClipRect(area);
    p.fillRect(area, boardBackground(look));
    const bool flap = look == Look::SplitFlap;

    // The title strip.
    const QRectF title(area.left() + m.left, area.top(), area.width() - 2 * m.left, m.title);
    p.setFont(flap ? monoFont(m.title * 0.6) : plainFont(m.title * 0.6, true));
    p.setPen(flap ? kAmber : titleColour(look));
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, arrivals ? "ARRIVALS" : "DEPARTURES");
    p.setFont(flap ? monoFont(m.title * 0.4) : plainFont(m.title * 0.4, false));
    p.drawText(title, Qt::AlignRight | Qt::AlignVCenter, corner);

    // The column titles.
    p.setFont(flap ? monoFont(m.header * 0.7) : plainFont(m.header * 0.7, true));
    p.setPen(flap ? kAmberDim : titleColour(look));
    qreal x = area.left() + m.left;
    const qreal headerTop = area.top() + m.title;
    for (const HallColumn& column : kHallColumns) {
        p.drawText(QRectF(x, headerTop, column.cells * m.cell, m.header),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   arrivals ? column.arrivalTitle : column.departureTitle);
        x += (column.cells + 1) * m.cell;
    }
    if (!flap) {
        p.setPen(QPen(titleColour(look), 1));
        p.drawLine(QPointF(area.left(), headerTop + m.header - 1),
                   QPointF(area.right(), headerTop + m.header - 1));
    }

    // The rows.
    p.setFont(flap ? monoFont(m.font) : plainFont(m.font, false));
    const QFontMetricsF metrics(p.font());
    qreal y = headerTop + m.header;
    for (std::size_t i = first; i < lines.size() && i < first + count; ++i) {
        const std::vector<QString> texts = lineTexts(lines[i]);
        const QColor status = statusColour(look, lines[i].state);
        if (!flap && (i - first) % 2 == 1) {
            p.fillRect(QRectF(area.left(), y, area.width(), m.row),
                       look == Look::Paper ? QColor(236, 236, 236) : QColor(28, 28, 28));
        }
        x = area.left() + m.left;
        for (std::size_t c = 0; c < kHallColumns.size(); ++c) {
            const int cells = kHallColumns[c].cells;
            const QColor colour = c + 1 == kHallColumns.size() ? status : boardText(look);
            if (flap) {
                drawTiles(p, cutToCells(texts[c].toUpper(), cells), x, y, m, cells, colour);
            } else {
                p.setPen(colour);
                p.drawText(QRectF(x, y, cells * m.cell, m.row), Qt::AlignLeft | Qt::AlignVCenter,
                           metrics.elidedText(texts[c], Qt::ElideRight, cells * m.cell));
            }
            x += (cells + 1) * m.cell;
        }
        y += m.row;
    }
    if (lines.empty()) {
        p.setPen(flap                  ? kAmberDim
                 : look == Look::Paper ? QColor(90, 90, 90)
                                       : QColor(200, 200, 200));
        const QString text =
            !empty.isEmpty() ? empty : QString(arrivals ? "No arrivals" : "No departures");
        const qreal top = y + m.row * 0.4;
        p.drawText(
            QRectF(area.left() + m.left, top, area.width() - 2 * m.left, area.bottom() - top),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    }
    p.restore();
}

} // namespace quillby::hall
