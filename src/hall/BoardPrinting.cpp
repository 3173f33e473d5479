/*
 * Lays the board out on paper and sends it to a printer or a PDF, and builds one side's CSV text.
 * printedPages cuts each side into page-sized slices. paintPrintedPage draws one slice under a
 * heading strip that carries the page number. The device overload of printBoard walks through the
 * slices. The printer overload sends a PDF printed to a file through the same buffered atomic
 * writer that Export uses. The remaining functions open the save and print dialogs for the window.
 */
#include "hall/BoardPrinting.h"

#include "artwork/Palette.h"
#include "data/TableOutput.h"
#include "hall/BoardPainter.h"
#include "hall/Utf8Text.h"
#include "platform/FileIo.h"

#include <optional>

#include <QBuffer>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

namespace quillby::hall {

namespace {

// The sizes of the board on a page: the text as large as the page's width allows.
BoardMetrics paperMetrics(QSizeF size) {
    // The height given is 0.9 times the width, so the text size follows the paper's width alone.
    // printedPages then counts the rows from the true height.
    return BoardMetrics::forSize(size.width(), size.width() * 0.9);
}

qreal headingHeight(const BoardMetrics& m) {
    // The strip is 1.6 rows high. printedPages and paintPrintedPage both use this function, so the
    // rows counted and the area painted agree.
    return m.row * 1.6;
}

} // namespace

std::vector<PrintedPage> printedPages(const PrintedBoard& board, QSizeF size) {
    const BoardMetrics m = paperMetrics(size);
    // Rows per page are counted from the height left below the heading strip.
    const auto rows = static_cast<std::size_t>(m.rowsIn(size.height() - headingHeight(m)));
    std::vector<PrintedPage> pages;
    // Departures come first, then arrivals; each side starts on a new page.
    for (const bool arrivals : {false, true}) {
        const std::size_t lines = (arrivals ? board.arrivals : board.departures).size();
        std::size_t first = 0;
        // The do-while gives a side with no lines one page with a count of 0. For example, 25
        // lines at 10 rows give the slices (0, 10), (10, 10) and (20, 5).
        do {
            pages.push_back({arrivals, first, std::min(rows, lines - first)});
            first += rows;
        } while (first < lines);
    }
    return pages;
}

QString pageNumberText(int number, int count) {
    return QString("Page %1 of %2").arg(number).arg(count);
}

void paintPrintedPage(QPainter& p, const QRectF& page, const PrintedBoard& board,
                      const PrintedPage& printed, int number, int count) {
    const BoardMetrics m = paperMetrics(page.size());
    const qreal heading = headingHeight(m);
    p.fillRect(page, Qt::white);
    p.setPen(Qt::black);
    const QRectF strip(page.left() + m.left, page.top(), page.width() - 2 * m.left, heading);
    // The page number is set at 0.45 of a row height and aligned to the right of the strip.
    const QFont numberFont = artwork::plainFont(static_cast<int>(m.row * 0.45), false);
    const QString pageNumber = pageNumberText(number, count);
    const qreal numberWidth = QFontMetricsF(numberFont).horizontalAdvance(pageNumber);
    p.setFont(numberFont);
    p.drawText(strip, Qt::AlignRight | Qt::AlignVCenter, pageNumber);
    // The heading beside the page's number, its type smaller where it would reach it.
    const qreal room = strip.width() - numberWidth - m.cell * 2;
    QFont headingFont = artwork::plainFont(static_cast<int>(m.row * 0.55), true);
    const qreal wide = QFontMetricsF(headingFont).horizontalAdvance(board.heading);
    // Scales the font down in proportion, with 6 px as the smallest size. For example, a 20 px
    // heading 600 px wide in 400 px of room becomes 13 px. The wide > 0 test keeps the division
    // clear of zero, and elision below cuts whatever still does not fit.
    if (wide > room && wide > 0) {
        headingFont = artwork::plainFont(
            std::max(6, static_cast<int>(headingFont.pixelSize() * room / wide)), true);
    }
    p.setFont(headingFont);
    p.drawText(QRectF(strip.left(), strip.top(), room, strip.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(headingFont).elidedText(board.heading, Qt::ElideRight, room));
    // The board is painted in the space below the heading strip.
    const QRectF area(page.left(), page.top() + heading, page.width(), page.height() - heading);
    paintBoard(p, area, m, Look::Paper, printed.arrivals,
               printed.arrivals ? board.arrivals : board.departures, printed.first, printed.count,
               QString());
}

void printBoard(QPagedPaintDevice& device, const PrintedBoard& board) {
    QPainter p(&device);
    const QRectF page(0, 0, device.width(), device.height());
    const std::vector<PrintedPage> pages = printedPages(board, page.size());
    // A new page starts between pages, never before the first, because the painter already opened
    // the first page.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            device.newPage();
        }
        paintPrintedPage(p, page, board, pages[i], static_cast<int>(i + 1),
                         static_cast<int>(pages.size()));
    }
}

namespace {

// The PDF on `layout`'s paper, A4 landscape at 96 dots an inch without one.
void writePdf(const std::filesystem::path& file, const PrintedBoard& board,
              const std::optional<QPageLayout>& layout, int resolution) {
    // The target is checked before the rendering (a pipe, a folder or a read-only file is
    // refused at once), and replaced only by a whole PDF, as the CSV exports are.
    AtomicFile out(file);
    // The PDF is rendered into memory first, so the file is touched only after rendering has
    // finished.
    QByteArray pdf;
    {
        // The scope ends the writer and the buffer before the bytes are written out. The painter
        // inside printBoard has already ended the document by the time it returns.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        if (layout) {
            writer.setPageLayout(*layout);
        } else {
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageOrientation(QPageLayout::Landscape);
        }
        // The resolution sets the device's pixels per inch, and so the page size in pixels from
        // which printedPages counts rows.
        writer.setResolution(resolution);
        writer.setTitle(board.title);
        writer.setCreator("Quillby Hall Board");
        printBoard(writer, board);
    }
    out.write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    // Only the commit replaces the target, so a failure before it leaves an earlier file as it
    // was.
    out.commit();
}

} // namespace

void writeBoardPdf(const std::filesystem::path& file, const PrintedBoard& board) {
    writePdf(file, board, std::nullopt, 96);
}

void printBoard(QPrinter& printer, const PrintedBoard& board) {
    // Printing to a file writes the PDF as Export as PDF does, never straight over the file.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        writePdf(pathOf(printer.outputFileName()), board, printer.pageLayout(),
                 printer.resolution());
        return;
    }
    // The cast selects the device overload instead of calling this function again.
    printBoard(static_cast<QPagedPaintDevice&>(printer), board);
}

std::string boardCsv(const hallview::BoardSource* source, const std::string& icao,
                     const hallview::BoardSpan& span, bool gmt) {
    // When the source is null, an empty source takes its place, so boardOf and boardZone always
    // get a source.
    const hallview::BoardSource empty;
    const hallview::BoardSource& shown = source ? *source : empty;
    const hallview::Board board =
        hallview::boardOf(shown, icao, span, hallview::boardZone(&shown, icao, gmt).zone);
    std::string text;
    // The whole table goes out as CSV, and each piece is appended to the result string.
    printTable(TableSelection::whole(board.table), OutputFormat::Csv,
               [&text](std::string_view piece) { text += piece; });
    return text;
}

void printWithDialog(QWidget* parent, const PrintedBoard& board) {
    QPrinter printer;
    // Landscape is the default offered in the dialog; the user may change it there.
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
