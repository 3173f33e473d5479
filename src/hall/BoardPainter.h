#pragma once

#include "hallview/BoardSource.h"

#include <vector>

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace quillby::hall {

// The board's looks; Paper is the plain table in dark letters on white, for print.
enum class Look { SplitFlap, Plain, Paper };

// The columns of a hall's board, in their order.
enum class HallColumnId {
    kTime,
    kFlight,
    kAirline,
    kPlace,
    kAircraft,
    kRegistration,
    kRemarks,
    kStatus
};

// A column, in character cells: as wide as its longest text on the board, within its bounds.
struct HallColumn {
    HallColumnId id;
    const char* departureTitle;
    const char* arrivalTitle;
    int fewest;    // cells however short its texts, so that its title fits
    int most;      // cells however long; a longer text is shortened by hallview::fitToCells
    bool optional; // shown only where the width allows, dropped whole (the last first)
};
extern const std::vector<HallColumn> kHallColumns;

// The texts of a line in the columns' order, as the window shows them.
std::vector<QString> lineTexts(const hallview::BoardLine& line);

// What sizes a board: the cells each column of kHallColumns takes for the lines on show (0 for a
// column not shown at all), and how many lines there are.
struct BoardContent {
    std::vector<int> cells;
    std::size_t lines = 0;
    bool everyColumn = false; // the optional columns too, the type smaller for them (paper)
};
BoardContent boardContent(const std::vector<hallview::BoardLine>& lines, Look look, bool remarks);
// Room for both: the wider of each column, the more lines. The hall's two boards share it, so
// that their columns line up and their type is the same.
BoardContent widerOf(const BoardContent& a, const BoardContent& b);
// Every column at its widest and kept, the remarks too: a board of lines not known in advance
// (printing).
BoardContent widestBoardContent();

// A column as drawn: which one, where (from the board's left) and how many cells.
struct PlacedColumn {
    std::size_t column = 0; // index into kHallColumns
    qreal x = 0;
    int cells = 0;
};

// The sizes of a board: every column a whole number of character cells, so that the split-flap
// tiles line up from row to row and the plain table aligns the same way.
//
// The type is as large as the main columns allow across the width and a dozen rows (fewer for a
// board of fewer lines) down the height: it only grows with the board. Rows grow taller than the
// type needs rather than show more than twenty to a page. The aircraft and registration columns
// come where the width left at that size holds them.
struct BoardMetrics {
    qreal cell = 8;    // width of one character cell
    qreal row = 20;    // height of one row
    qreal font = 12;   // pixel size of the rows' text
    qreal title = 30;  // height of the title strip ("DEPARTURES")
    qreal header = 16; // height of the column titles
    qreal left = 4;    // margin before the first column
    std::vector<PlacedColumn> columns;

    static BoardMetrics forSize(QSizeF size, const BoardContent& content);
    // A board `width` by `height` of widestBoardContent().
    static BoardMetrics forSize(qreal width, qreal height);
    // How many rows fit in `height`.
    int rowsIn(qreal height) const;
};

inline constexpr int kRowsWanted = 12; // rows a board's height is shared in, at the most
inline constexpr int kMostRows = 20;   // rows a page shows at the most

// How the hall's two boards of `content` share the area under the header: side by side or one
// above the other, whichever gives the larger type.
bool boardsSideBySide(QSizeF area, const BoardContent& content);
// The height of the header strip (airport, clock) of a window `windowHeight` high.
int hallHeaderHeight(int windowHeight);

// Draws the title strip, the column titles and lines[first, first + count) in `area`; without
// lines, `empty` in their place ("No departures" when it is empty).
void paintBoard(QPainter& p, const QRectF& area, const BoardMetrics& m, Look look, bool arrivals,
                const std::vector<hallview::BoardLine>& lines, std::size_t first, std::size_t count,
                const QString& corner, const QString& empty = QString());

// The colours of the looks.
QColor boardBackground(Look look);
QColor boardText(Look look);

} // namespace quillby::hall
