#include "hall/BoardPrinting.h"

#include "artwork/Palette.h"
#include "data/TableOutput.h"
#include "hall/BoardPainter.h"

#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

namespace quillby::hall {

void printBoard(QPagedPaintDevice& device, const PrintedBoard& board) {
    QPainter p(&device);
    const QRectF page(0, 0, device.width(), device.height());
    bool first = true;
    for (const bool arrivals : {false, true}) {
        const std::vector<hallview::BoardLine>& lines =
            arrivals ? board.arrivals : board.departures;
        BoardMetrics m = BoardMetrics::forSize(page.width(), page.width() * 0.9);
        const qreal headingHeight = m.row * 1.6;
        const QRectF area(page.left(), page.top() + headingHeight, page.width(),
                          page.height() - headingHeight);
        const int rows = m.rowsIn(area.height());
        std::size_t start = 0;
        do {
            if (!first) {
                device.newPage();
            }
            first = false;
            p.fillRect(page, Qt::white);
            p.setFont(artwork::plainFont(static_cast<int>(m.row * 0.8), true));
            p.setPen(Qt::black);
            p.drawText(QRectF(page.left(), page.top(), page.width(), headingHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, board.heading);
            paintBoard(p, area, m, Look::Plain, arrivals, lines, start,
                       static_cast<std::size_t>(rows), QString());
            start += static_cast<std::size_t>(rows);
        } while (start < lines.size());
    }
}

void writeBoardPdf(const QString& file, const PrintedBoard& board) {
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setResolution(96);
    writer.setTitle(board.title);
    writer.setCreator("Quillby Hall Board");
    printBoard(writer, board);
}

std::string boardCsv(const hallview::BoardSource* source, const std::string& icao,
                     const hallview::BoardSpan& span, bool gmt) {
    const hallview::BoardSource empty;
    const hallview::BoardSource& shown = source ? *source : empty;
    const hallview::Board board =
        hallview::boardOf(shown, icao, span, hallview::boardZone(&shown, icao, gmt).zone);
    std::string text;
    printTable(TableSelection::whole(board.table), OutputFormat::Csv,
               [&text](std::string_view piece) { text += piece; });
    return text;
}

void printWithDialog(QWidget* parent, const PrintedBoard& board) {
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted) {
        printBoard(printer, board);
    }
}

QString askPdfFile(QWidget* parent, const QString& airport) {
    return QFileDialog::getSaveFileName(parent, "Export as PDF",
                                        QString("%1-board.pdf").arg(airport), "PDF files (*.pdf)");
}

QString askCsvFile(QWidget* parent, const QString& airport, bool arrivals) {
    return QFileDialog::getSaveFileName(
        parent, arrivals ? "Export Arrivals as CSV" : "Export Departures as CSV",
        QString("%1-%2.csv").arg(airport, arrivals ? "arrivals" : "departures"),
        "CSV files (*.csv)");
}

} // namespace quillby::hall
