#pragma once

#include "hallview/BoardRules.h"
#include "hallview/BoardSource.h"

#include <string>
#include <vector>

#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace quillby::hall {

// The board on paper: the heading atop each page, then the departures and the arrivals, each
// from a page of its own and over as many pages as their lines take, in the plain look on white.
struct PrintedBoard {
    QString title;   // the airport: the PDF's title
    QString heading; // the airport and the clock
    const std::vector<hallview::BoardLine>& departures;
    const std::vector<hallview::BoardLine>& arrivals;
};

void printBoard(QPagedPaintDevice& device, const PrintedBoard& board);
// File > Export as PDF: A4 landscape pages.
void writeBoardPdf(const QString& file, const PrintedBoard& board);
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
