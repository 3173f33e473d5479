#include "hall/BoardPainter.h"

#include "artwork/Palette.h"
#include "hall/Utf8Text.h"
#include "hallview/BoardTexts.h"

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

// A text in split-flap tiles, one character a tile. The tiles keep the shape of a flap however
// tall rows grow.
void drawTiles(QPainter& p, const QString& text, qreal x, qreal y, const BoardMetrics& m, int cells,
               const QColor& colour) {
    const qreal gap = std::max<qreal>(1, m.cell * 0.08);
    const qreal height = std::min(m.row * 0.84, m.font * 1.45);
    const qreal top = y + (m.row - height) / 2;
    for (int i = 0; i < cells; ++i) {
        const QRectF tile(x + i * m.cell + gap / 2, top, m.cell - gap, height);
        artwork::drawFlap(p, tile, text.mid(i, 1), colour, std::max<qreal>(1, m.row * 0.03));
    }
}

// A text in `cells` by the board's rule (hallview::fitToCells): whole words or an abbreviation
// marked with a ".", never a word cut.
QString cutToCells(const QString& text, int cells) {
    const QByteArray utf8 = text.toUtf8();
    return fromUtf8(hallview::fitToCells(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
        static_cast<std::size_t>(std::max(0, cells))));
}

// The same for the plain look's letters, which are not all as wide: shortened further by the
// same rule while the text is wider than its column.
QString cutToWidth(const QString& text, int cells, qreal width, const QFontMetricsF& metrics) {
    QString shown = cutToCells(text, cells);
    for (int fewer = cells - 1; fewer > 0 && metrics.horizontalAdvance(shown) > width; --fewer) {
        shown = cutToCells(text, fewer);
    }
    return shown;
}

// The font's pixel size to a cell's width: a split-flap tile holds a letter of DejaVu Sans Mono
// Bold with a little room on each side.
constexpr qreal kFontPerCell = 1.65;
constexpr qreal kMarginCells = 1;            // half a cell before the first column, half after
constexpr qreal kTitleRows = 1.3 + 0.8;      // the title strip and the column titles, in rows
constexpr std::size_t kFewestRowsWanted = 4; // a board of fewer lines still keeps some room
constexpr qreal kRowPerFont = 1.5;
constexpr qreal kPlainPerFlapFont = 0.9;

} // namespace

const std::vector<HallColumn> kHallColumns = {
    {HallColumnId::kTime, "Time", "Time", 5, 8, false},
    {HallColumnId::kFlight, "Flight", "Flight", 6, 8, false},
    {HallColumnId::kAirline, "Airline", "Airline", 7, 12, false},
    {HallColumnId::kPlace, "To", "From", 6, 14, false},
    {HallColumnId::kAircraft, "Aircraft", "Aircraft", 7, 8, true},
    {HallColumnId::kRegistration, "Reg.", "Reg.", 6, 8, true},
    {HallColumnId::kRemarks, "Rmk", "Rmk", 3, 7, false},
    {HallColumnId::kStatus, "Status", "Status", 6, 9, false},
};

std::vector<QString> lineTexts(const hallview::BoardLine& line) {
    // A flight on the next local day says so beside its time, as "07:10 +1".
    const std::string time = line.nextDay ? line.time + " +1" : line.time;
    return {fromUtf8(time),         fromUtf8(line.flightNumber), fromUtf8(line.airlineName),
            fromUtf8(line.city),    fromUtf8(line.aircraftType), fromUtf8(line.registration),
            fromUtf8(line.remarks), fromUtf8(line.shownStatus)};
}

BoardContent boardContent(const std::vector<hallview::BoardLine>& lines, Look look, bool remarks) {
    BoardContent content;
    content.lines = lines.size();
    std::vector<std::size_t> widest(kHallColumns.size(), 0);
    for (const hallview::BoardLine& line : lines) {
        const std::vector<QString> texts = lineTexts(line);
        for (std::size_t c = 0; c < kHallColumns.size(); ++c) {
            const QString shown = look == Look::SplitFlap ? texts[c].toUpper() : texts[c];
            widest[c] =
                std::max(widest[c],
                         static_cast<std::size_t>(cutToCells(shown, kHallColumns[c].most).size()));
        }
    }
    for (std::size_t c = 0; c < kHallColumns.size(); ++c) {
        const HallColumn& column = kHallColumns[c];
        // The remarks are the plain table's, when asked for.
        const bool shown = column.id != HallColumnId::kRemarks || (look == Look::Plain && remarks);
        content.cells.push_back(
            shown ? std::clamp(static_cast<int>(widest[c]), column.fewest, column.most) : 0);
    }
    return content;
}

BoardContent widerOf(const BoardContent& a, const BoardContent& b) {
    BoardContent wider = a;
    for (std::size_t c = 0; c < wider.cells.size() && c < b.cells.size(); ++c) {
        wider.cells[c] = std::max(wider.cells[c], b.cells[c]);
    }
    wider.lines = std::max(a.lines, b.lines);
    return wider;
}

BoardContent widestBoardContent() {
    BoardContent content;
    content.lines = kRowsWanted;
    content.everyColumn = true;
    for (const HallColumn& column : kHallColumns) {
        content.cells.push_back(column.most);
    }
    return content;
}

BoardMetrics BoardMetrics::forSize(QSizeF size, const BoardContent& content) {
    int mainCells = 0;
    int mainColumns = 0;
    for (std::size_t c = 0; c < kHallColumns.size(); ++c) {
        if (content.cells[c] > 0 && (content.everyColumn || !kHallColumns[c].optional)) {
            mainCells += content.cells[c];
            ++mainColumns;
        }
    }
    const qreal across = mainCells + std::max(0, mainColumns - 1) + kMarginCells;
    const qreal rowsWanted =
        static_cast<qreal>(std::clamp<std::size_t>(content.lines, kFewestRowsWanted, kRowsWanted));
    BoardMetrics m;
    m.font = std::max(6.0, std::min(size.width() / across * kFontPerCell,
                                    size.height() / (rowsWanted + kTitleRows) / kRowPerFont));
    m.cell = m.font / kFontPerCell;
    m.row = std::max(m.font * kRowPerFont, size.height() / (kMostRows + kTitleRows));
    m.title = m.row * 1.3;
    m.header = m.row * 0.8;

    // The columns that fit; an optional one that does not is dropped with those after it.
    std::vector<std::size_t> shown;
    qreal room = size.width() / m.cell - across;
    bool dropping = false;
    int used = 0;
    for (std::size_t c = 0; c < kHallColumns.size(); ++c) {
        const int cells = content.cells[c];
        if (cells == 0) {
            continue;
        }
        if (kHallColumns[c].optional && !content.everyColumn) {
            dropping = dropping || cells + 1 > room;
            if (dropping) {
                continue;
            }
            room -= cells + 1;
        }
        shown.push_back(c);
        used += cells;
    }
    // Width to spare widens the gaps up to twice a cell, then is shared by the margins.
    const qreal gaps = static_cast<qreal>(std::max<std::size_t>(1, shown.size()) - 1);
    const qreal spare = size.width() - (used + gaps + kMarginCells) * m.cell;
    const qreal gap = m.cell + (gaps > 0 ? std::clamp(spare / gaps, 0.0, m.cell) : 0.0);
    m.left = std::max(0.0, (size.width() - used * m.cell - gaps * gap) / 2);
    qreal x = m.left;
    for (const std::size_t c : shown) {
        m.columns.push_back({c, x, content.cells[c]});
        x += content.cells[c] * m.cell + gap;
    }
    return m;
}

BoardMetrics BoardMetrics::forSize(qreal width, qreal height) {
    return forSize(QSizeF(width, height), widestBoardContent());
}

int BoardMetrics::rowsIn(qreal height) const {
    // A hair over: rows stretched to share a height exactly must all count.
    return std::max(1, static_cast<int>((height - title - header) / row + 1e-6));
}

bool boardsSideBySide(QSizeF area, const BoardContent& content) {
    // Each arrangement's type only grows with the area, so the larger of the two does too.
    return BoardMetrics::forSize(QSizeF(area.width() / 2, area.height()), content).font >=
           BoardMetrics::forSize(QSizeF(area.width(), area.height() / 2), content).font;
}

int hallHeaderHeight(int windowHeight) {
    return std::clamp(windowHeight / 11, 50, 200);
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
    const qreal titleFont = std::min(m.header * 0.7, m.font * 0.8);
    p.setFont(flap ? monoFont(titleFont) : plainFont(titleFont, true));
    p.setPen(flap ? kAmberDim : titleColour(look));
    const qreal headerTop = area.top() + m.title;
    for (const PlacedColumn& placed : m.columns) {
        const HallColumn& column = kHallColumns[placed.column];
        p.drawText(QRectF(area.left() + placed.x, headerTop, placed.cells * m.cell, m.header),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   arrivals ? column.arrivalTitle : column.departureTitle);
    }
    if (!flap) {
        p.setPen(QPen(titleColour(look), 1));
        p.drawLine(QPointF(area.left(), headerTop + m.header - 1),
                   QPointF(area.right(), headerTop + m.header - 1));
    }

    // The rows.
    // The plain look's capitals are wider than a mono font's: a size smaller keeps them in the
    // same cells.
    p.setFont(flap ? monoFont(m.font) : plainFont(m.font * kPlainPerFlapFont, false));
    const QFontMetricsF metrics(p.font());
    qreal y = headerTop + m.header;
    for (std::size_t i = first; i < lines.size() && i < first + count; ++i) {
        const std::vector<QString> texts = lineTexts(lines[i]);
        const QColor status = statusColour(look, lines[i].state);
        if (!flap && (i - first) % 2 == 1) {
            p.fillRect(QRectF(area.left(), y, area.width(), m.row),
                       look == Look::Paper ? QColor(236, 236, 236) : QColor(28, 28, 28));
        }
        for (const PlacedColumn& placed : m.columns) {
            const QString& text = texts[placed.column];
            const qreal x = area.left() + placed.x;
            const QColor colour =
                kHallColumns[placed.column].id == HallColumnId::kStatus ? status : boardText(look);
            if (flap) {
                drawTiles(p, cutToCells(text.toUpper(), placed.cells), x, y, m, placed.cells,
                          colour);
            } else {
                const qreal width = placed.cells * m.cell;
                p.setPen(colour);
                p.drawText(QRectF(x, y, width, m.row), Qt::AlignLeft | Qt::AlignVCenter,
                           cutToWidth(text, placed.cells, width, metrics));
            }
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
