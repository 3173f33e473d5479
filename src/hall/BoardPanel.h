#pragma once

#include "hall/BoardPainter.h"

#include <optional>

#include <QTimer>
#include <QWidget>

namespace quillby::hall {

// One side of the hall board, departures or arrivals: the rows from the moment shown on, drawn
// in the look chosen; rows that do not fit turn over a page every few seconds, over a few pages
// (the rows after them wait for their turn, as in a hall). A click on a row asks for the
// aircraft's rotation.
class BoardPanel final : public QWidget {
    Q_OBJECT
public:
    BoardPanel(bool arrivals, QWidget* parent = nullptr);

    bool arrivals() const { return m_arrivals; }
    // New lines for the moment: the page shown stays, as a hall's board keeps turning; with
    // `restart` (another airport, moment, pace) the board starts again from its first page.
    void setLines(std::vector<hallview::BoardLine> lines, bool restart = false);
    // Every line of the span, also those beyond the pages shown.
    const std::vector<hallview::BoardLine>& lines() const { return m_lines; }
    // The first page, its full time before the next turn.
    void showFirstPage();
    // The most pages turned over; the lines after them are not shown.
    void setMostPages(int pages);
    int mostPages() const { return m_mostPages; }
    // How many lines the pages show.
    std::size_t shownLines() const;
    // A text in place of the rows while there are none ("Reading..."); empty: the board's own.
    void setMessage(const QString& message);
    const QString& message() const { return m_message; }
    void setLook(Look look);
    // The room the columns take (the window's, for both boards).
    void setContent(BoardContent content);
    const BoardContent& content() const { return m_content; }

    int page() const { return m_page; }
    int pages() const;
    int rowsPerPage() const;
    void nextPage();
    void previousPage();
    // Turns a page by hand: the next turn by itself then waits its full time.
    void turnPage(bool forward);
    // The line drawn at a point of the panel; -1 for none.
    int lineAt(QPoint point) const;
    BoardMetrics metrics() const;

    static constexpr int kPageMilliseconds = 8000;

signals:
    void lineClicked(std::uint32_t occurrence);
    // A click on the message shown in place of the rows.
    void messageClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_arrivals;
    Look m_look = Look::SplitFlap;
    BoardContent m_content = boardContent({}, Look::SplitFlap, false);
    std::vector<hallview::BoardLine> m_lines;
    int m_page = 0;
    int m_mostPages = 3;
    QString m_message;
    // The occurrence of the row pressed: the page may turn before the button is let go.
    std::optional<std::uint32_t> m_pressed;
    QTimer m_pager;
};

} // namespace quillby::hall
