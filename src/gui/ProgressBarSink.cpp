#include "gui/ProgressBarSink.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace quillby::gui {

ProgressBarSink::ProgressBarSink(QProgressBar& bar, Now now)
    : m_bar(bar), m_now(std::move(now)), m_nextShow(m_now()) {}

ProgressBarSink::~ProgressBarSink() {
    if (m_pending) {
        m_bar.setValue(m_position);
    }
}

void ProgressBarSink::setPosition(int position) {
    m_position = position;
    m_pending = true;
    const Clock::time_point now = m_now();
    if (now >= m_nextShow) {
        m_nextShow = now + kInterval;
        show();
    }
}

// Min and Max change a few times per import; they go to the bar at once, with the position
// held so far, so that the bar never shows a position of the former range.
void ProgressBarSink::setMin(int min) {
    m_bar.setMinimum(min);
    if (m_pending) {
        m_bar.setValue(m_position);
    }
}

void ProgressBarSink::setMax(int max) {
    m_bar.setMaximum(max);
    if (m_pending) {
        m_bar.setValue(m_position);
    }
}

void ProgressBarSink::show() {
    m_bar.setValue(m_position);
    m_pending = false;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace quillby::gui
