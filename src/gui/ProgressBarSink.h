#pragma once

#include "import/ProgressSink.h"

#include <chrono>
#include <functional>

class QProgressBar;

namespace quillby::gui {

// An import's progress on the window's progress bar. An import reports every line it reads; the
// bar and the window are repainted at most about 30 times a second while the import runs on the
// window's thread, so the window never looks frozen and painting never slows the import. What
// the user types or clicks meanwhile waits until the import is done. The last position
// reported is on the bar when the sink goes, also when the import stops with an error.
class ProgressBarSink final : public ProgressSink {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    static constexpr Clock::duration kInterval = std::chrono::milliseconds(33);

    explicit ProgressBarSink(QProgressBar& bar, Now now = &Clock::now);
    ~ProgressBarSink() override;
    ProgressBarSink(const ProgressBarSink&) = delete;
    ProgressBarSink& operator=(const ProgressBarSink&) = delete;

    void setPosition(int position) override;
    void setMin(int min) override;
    void setMax(int max) override;

private:
    void show();

    QProgressBar& m_bar;
    Now m_now;
    Clock::time_point m_nextShow;
    int m_position = 0;
    bool m_pending = false; // a position not yet on the bar
};

} // namespace quillby::gui
