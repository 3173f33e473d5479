#pragma once

#include "hall/BoardPainter.h"

#include <QTimer>
#include <QWidget>

namespace quillby::hall {

// One side of the hall board, departures or arrivals: the rows from the moment shown on, drawn
// in the look chosen; rows that do not fit turn over a page every few seconds. A click on a
// row asks for the aircraft's rotation.
class BoardPanel final : public QWidget {
    Q_OBJECT
public:
    BoardPanel(bool arrivals, QWidget* parent = nullptr);

    bool arrivals() const { return m_arrivals; }
    void setLines(std::vector<hallview::BoardLine> lines);
    const std::vector<hallview::BoardLine>& lines() const { return m_lines; }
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_arrivals;
    Look m_look = Look::SplitFlap;
    BoardContent m_content = boardContent({}, Look::SplitFlap, false);
    std::vector<hallview::BoardLine> m_lines;
    int m_page = 0;
    QTimer m_pager;
};

} // namespace quillby::hall
