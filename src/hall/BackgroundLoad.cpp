#include "hall/BackgroundLoad.h"

#include <QtConcurrent/QtConcurrentRun>

namespace quillby::hall {

BackgroundLoad::BackgroundLoad(QObject* parent) : QObject(parent) {
    connect(&m_watcher, &QFutureWatcher<Source>::finished, this, [this] {
        m_running = false;
        emit loaded(m_watcher.result());
    });
}

BackgroundLoad::~BackgroundLoad() {
    waitForReads();
}

void BackgroundLoad::waitForReads() {
    m_pool.waitForDone();
}

void BackgroundLoad::start(hallview::BoardSourceRequest request) {
    // A read still queued is not begun; the watcher leaves the future it watched, and what that
    // one has reported but not yet delivered is dropped with it.
    m_watcher.future().cancel();
    m_running = true;
    const int generation = ++m_generation;
    request.tablesRead = [this, generation](std::unique_ptr<hallview::BoardSource> tables) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, tables = Source(std::move(tables))] {
                if (generation == m_generation && m_running) {
                    emit tablesRead(tables);
                }
            },
            Qt::QueuedConnection);
    };
    m_watcher.setFuture(QtConcurrent::run(&m_pool, [request = std::move(request)] {
        return Source(hallview::loadBoardSource(request));
    }));
}

} // namespace quillby::hall
