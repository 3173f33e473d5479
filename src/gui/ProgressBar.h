#pragma once

#include <QProgressBar>

namespace quillby::gui {

// The window's progress bar. A bar whose range is empty (minimum and maximum equal, as after
// converting an empty file) shows empty, where Qt's own bar would show its endless "busy"
// animation.
class ProgressBar final : public QProgressBar {
    Q_OBJECT
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillby::gui
