/*
 * Draws one side of the board as pages of rows and turns the pages on a timer. setLines,
 * setContent and setMostPages change what is shown, and each sends the page index back to 0 when
 * it lies past the last page. The page count comes from the metrics for the panel's current size
 * and content, so a resize or a content change can change it. The pager timer restarts whenever
 * the first page is shown again or a page is turned by hand, so the next automatic turn waits its
 * full interval. A press stores the occurrence of the row under the pointer, and the release emits
 * it only when the pointer is still inside the panel.
 */
#include "hall/BoardPanel.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillby::hall {

BoardPanel::BoardPanel(bool arrivals, QWidget* parent) : QWidget(parent), m_arrivals(arrivals) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 100);
    setCursor(Qt::PointingHandCursor);
    m_pager.setInterval(kPageMilliseconds);
    connect(&m_pager, &QTimer::timeout, this, &BoardPanel::nextPage);
    // The timer repeats every kPageMilliseconds and calls nextPage each time, for as long as the
    // panel exists.
    m_pager.start();
}

void BoardPanel::setLines(std::vector<hallview::BoardLine> lines, bool restart) {
    m_lines = std::move(lines);
    if (restart) {
        showFirstPage();
    } else if (m_page >= pages()) {
        m_page = 0;
    }
    update();
}

void BoardPanel::showFirstPage() {
    m_page = 0;
    m_pager.start();
    update();
}

void BoardPanel::setMostPages(int pages) {
    // At least one page, so shownLines and pages never work from a cap of zero.
    m_mostPages = std::max(1, pages);
    if (m_page >= this->pages()) {
        m_page = 0;
    }
    update();
}

std::size_t BoardPanel::shownLines() const {
    // The lines beyond the page cap are held but not shown. For example, 3 pages of 10 rows show
    // at most 30 of 45 lines.
    return std::min(m_lines.size(), static_cast<std::size_t>(m_mostPages * rowsPerPage()));
}

void BoardPanel::setMessage(const QString& message) {
    m_message = message;
    update();
}

void BoardPanel::setLook(Look look) {
    m_look = look;
    update();
}

void BoardPanel::setContent(BoardContent content) {
    m_content = std::move(content);
    if (m_page >= pages()) {
        m_page = 0;
    }
    update();
}

BoardMetrics BoardPanel::metrics() const {
    return BoardMetrics::forSize(QSizeF(size()), m_content);
}

int BoardPanel::rowsPerPage() const {
    return metrics().rowsIn(height());
}

int BoardPanel::pages() const {
    const int rows = rowsPerPage();
    // Rounds up, and gives at least one page even with no lines. For example, 25 lines at 10 rows:
    // (25 + 9) / 10 = 3 pages.
    return std::max(1, (static_cast<int>(shownLines()) + rows - 1) / rows);
}

void BoardPanel::nextPage() {
    const int count = pages();
    // Wraps from the last page back to 0. With a single page the index stays 0 and nothing is
    // repainted.
    const int next = count <= 1 ? 0 : (m_page + 1) % count;
    if (next != m_page) {
        m_page = next;
        update();
    }
}

void BoardPanel::previousPage() {
    const int count = pages();
    // Adds count before subtracting so that page 0 goes back to page count - 1 rather than to a
    // negative remainder.
    const int previous = count <= 1 ? 0 : (m_page + count - 1) % count;
    if (previous != m_page) {
        m_page = previous;
        update();
    }
}

void BoardPanel::turnPage(bool forward) {
    if (forward) {
        nextPage();
    } else {
        previousPage();
    }
    // Restarting the timer after a turn by hand gives the page just shown its full time.
    m_pager.start();
}

int BoardPanel::lineAt(QPoint point) const {
    const BoardMetrics m = metrics();
    // Rows begin below the title and header bands; a point inside those bands hits no line.
    const qreal top = m.title + m.header;
    if (point.y() < top) {
        return -1;
    }
    // For example, with a top of 60, a row height of 30 and y = 135, the point is on row 2 of the
    // page.
    const int row = static_cast<int>((point.y() - top) / m.row);
    if (row >= rowsPerPage()) {
        return -1;
    }
    const std::size_t line = static_cast<std::size_t>(m_page * rowsPerPage() + row);
    return line < shownLines() ? static_cast<int>(line) : -1;
}

void BoardPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int rows = rowsPerPage();
    // The "2/3" corner is drawn only when there is more than one page.
    const QString corner = pages() > 1 ? QString("%1/%2").arg(m_page + 1).arg(pages()) : QString();
    const std::size_t first = static_cast<std::size_t>(m_page * rows);
    paintBoard(
        p, QRectF(rect()), metrics(), m_look, m_arrivals, m_lines, first,
        std::min(static_cast<std::size_t>(rows), shownLines() - std::min(first, shownLines())),
        corner, m_message);
    if (m_arrivals) {
        // The line between the two boards: beside the departures, or under them.
        p.setPen(QPen(boardText(m_look), 1));
        // A positive x means the arrivals sit to the right of the departures, so the line runs
        // down its left edge; otherwise it runs along its top.
        if (x() > 0) {
            p.drawLine(0, 0, 0, height());
        } else {
            p.drawLine(0, 0, width(), 0);
        }
    }
}

void BoardPanel::mousePressEvent(QMouseEvent* event) {
    const int line = lineAt(event->position().toPoint());
    // Cleared on every press, so a press on no line or with another button leaves nothing to emit.
    m_pressed.reset();
    if (line >= 0 && event->button() == Qt::LeftButton) {
        // The occurrence is kept rather than the index, because the page may turn before the
        // release.
        m_pressed = m_lines[static_cast<std::size_t>(line)].occurrence;
    }
}

void BoardPanel::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<std::uint32_t> pressed = m_pressed;
    m_pressed.reset();
    // A release outside the panel cancels the click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        return;
    }
    if (pressed) {
        emit lineClicked(*pressed);
    } else if (m_lines.empty() && !m_message.trimmed().isEmpty()) {
        emit messageClicked();
    }
}

void BoardPanel::resizeEvent(QResizeEvent*) {
    // Other rows on each page: the board starts again from its first.
    showFirstPage();
}

} // namespace quillby::hall
