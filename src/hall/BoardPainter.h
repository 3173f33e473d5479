#pragma once

#include "hallview/BoardSource.h"

#include <vector>

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace quillby::hall {

// The board's looks; Paper is the plain table in dark letters on white, for print.
enum class Look { SplitFlap, Plain, Paper };

// The sizes of a board drawn in a width: every column a whole number of character cells, so that
// the split-flap tiles line up from row to row and the plain table aligns the same way.
struct BoardMetrics {
    qreal cell = 8;    // width of one character cell
    qreal row = 20;    // height of one row
    qreal font = 12;   // pixel size of the rows' text
    qreal title = 30;  // height of the title strip ("DEPARTURES")
    qreal header = 16; // height of the column titles
    qreal left = 4;    // margin before the first column

    // The metrics for a board `width` wide on a window `windowHeight` high.
    static BoardMetrics forSize(qreal width, qreal windowHeight);
    // How many rows fit in `height`.
    int rowsIn(qreal height) const;
};

// The columns, in character cells.
struct HallColumn {
    const char* departureTitle;
    const char* arrivalTitle;
    int cells;
};
extern const std::vector<HallColumn> kHallColumns;
int hallCells(); // all columns with their gaps and the margins

// The texts of a line in the columns' order.
std::vector<QString> lineTexts(const hallview::BoardLine& line);

// Draws the title strip, the column titles and lines[first, first + count) in `area`; without
// lines, `empty` in their place ("No departures" when it is empty).
void paintBoard(QPainter& p, const QRectF& area, const BoardMetrics& m, Look look, bool arrivals,
                const std::vector<hallview::BoardLine>& lines, std::size_t first, std::size_t count,
                const QString& corner, const QString& empty = QString());

// The colours of the looks.
QColor boardBackground(Look look);
QColor boardText(Look look);

} // namespace quillby::hall
