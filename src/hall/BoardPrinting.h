#pragma once

#include "hallview/BoardRules.h"
#include "hallview/BoardSource.h"

#include <filesystem>
#include <string>
#include <vector>

#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace quillby::hall {

// The board on paper: the heading atop each page with the page's number, then the departures
// and the arrivals, each from a page of its own and over as many pages as their lines take, in
// dark letters on white.
struct PrintedBoard {
    QString title;   // the airport: the PDF's title
    QString heading; // the airport, the date, the moment and the zone
    const std::vector<hallview::BoardLine>& departures;
    const std::vector<hallview::BoardLine>& arrivals;
};

// One page of a printed board: a side's lines [first, first + count).
struct PrintedPage {
    bool arrivals = false;
    std::size_t first = 0;
    std::size_t count = 0;
};

// The pages the board takes on paper of `size` (in the device's pixels).
std::vector<PrintedPage> printedPages(const PrintedBoard& board, QSizeF size);
// "Page 2 of 5".
QString pageNumberText(int number, int count);
// Paints page `number` (from 1) of `count` in `page`.
void paintPrintedPage(QPainter& p, const QRectF& page, const PrintedBoard& board,
                      const PrintedPage& printed, int number, int count);

void printBoard(QPagedPaintDevice& device, const PrintedBoard& board);
// The board on the printer chosen; printed to a file, a PDF written as writeBoardPdf writes it.
void printBoard(QPrinter& printer, const PrintedBoard& board);
// File > Export as PDF: A4 landscape pages, written whole or not at all (AtomicFile): an Error
// names the file and why when it cannot be written, and an earlier file stays as it was.
void writeBoardPdf(const std::filesystem::path& file, const PrintedBoard& board);
// One side of an airport's board as `quillby-cli traffic board --format csv` prints it; `source`
// may be null (nothing read yet).
std::string boardCsv(const hallview::BoardSource* source, const std::string& icao,
                     const hallview::BoardSpan& span, bool gmt);

// File > Print: the printer dialog, then the board on the printer chosen.
void printWithDialog(QWidget* parent, const PrintedBoard& board);
// The file to export to, named after the airport; empty when the user cancels.
QString askPdfFile(QWidget* parent, const QString& airport);
QString askCsvFile(QWidget* parent, const QString& airport, bool arrivals);

} // namespace quillby::hall
