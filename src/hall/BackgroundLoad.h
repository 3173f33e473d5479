#pragma once

#include "hallview/BoardSource.h"

#include <atomic>
#include <memory>

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

namespace quillby::hall {

// Reads the traffic folders in a worker thread and hands the result to the window's thread.
// Only the newest read is wanted: starting another stops the one before at its next step and
// drops what it would bring, so that at most one read runs and one waits. A read still running
// when this object goes is waited for.
class BackgroundLoad final : public QObject {
    Q_OBJECT
public:
    using Source = std::shared_ptr<const hallview::BoardSource>;

    explicit BackgroundLoad(QObject* parent = nullptr);
    ~BackgroundLoad() override;

    void start(hallview::BoardSourceRequest request);
    // Whether the newest read has not been handed over yet.
    bool running() const { return m_running; }
    // Waits until every read started has ended, wanted or not; the newest is handed over by the
    // event loop afterwards.
    void waitForReads();
    // How many reads have begun, not counting those cancelled before they could.
    int readsBegun() const { return m_readsBegun; }
    // The most reads that ever ran at once.
    int mostReadsAtOnce() const { return m_mostAtOnce; }

signals:
    // The shipped tables of the newest read, before its traffic: a source without traffic.
    void tablesRead(Source tables);
    void loaded(Source source);

private:
    QThreadPool m_pool; // its own, so that only its reads are waited for
    QFutureWatcher<Source> m_watcher;
    bool m_running = false;
    int m_generation = 0; // of the newest read: what an older one reports is dropped
    std::atomic<int> m_readsBegun = 0;
    std::atomic<int> m_readsRunning = 0;
    std::atomic<int> m_mostAtOnce = 0;
};

} // namespace quillby::hall
