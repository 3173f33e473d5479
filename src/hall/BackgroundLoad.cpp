#include "hall/BackgroundLoad.h"

#include <algorithm>

#include <QtConcurrent/QtConcurrentRun>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace quillby::hall {

namespace {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx"))) void zeroUpperHalves() {
    _mm256_zeroupper();
}
#endif

// A pool thread may start with the upper halves of the AVX registers left in use by whatever ran
// before it (the dynamic linker saves and restores them whole). Until they are cleared, some
// processors make every plain SSE instruction wait on them, and a read of the traffic runs far
// slower than on the window's thread.
void clearUpperVectorHalves() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (__builtin_cpu_supports("avx")) {
        zeroUpperHalves();
    }
#endif
}

} // namespace

BackgroundLoad::BackgroundLoad(QObject* parent) : QObject(parent) {
    // One read at a time: a read queued behind it is the one pending, and each start cancels the
    // one before, running or queued.
    m_pool.setMaxThreadCount(1);
    connect(&m_watcher, &QFutureWatcher<Source>::finished, this, [this] {
        m_running = false;
        emit loaded(m_watcher.result());
    });
}

BackgroundLoad::~BackgroundLoad() {
    m_watcher.future().cancel(); // a window closed during a read is not kept waiting for it
    waitForReads();
}

void BackgroundLoad::waitForReads() {
    m_pool.waitForDone();
}

void BackgroundLoad::start(hallview::BoardSourceRequest request) {
    // A read still queued is not begun, one running stops at its next step; the watcher leaves
    // the future it watched, and what that one has reported but not yet delivered is dropped
    // with it.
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
    m_watcher.setFuture(QtConcurrent::run(
        &m_pool, [this, request = std::move(request)](QPromise<Source>& promise) mutable {
            ++m_readsBegun;
            const int running = ++m_readsRunning;
            m_mostAtOnce = std::max(m_mostAtOnce.load(), running);
            clearUpperVectorHalves();
            request.stopWanted = [&promise] { return promise.isCanceled(); };
            promise.addResult(Source(hallview::loadBoardSource(request)));
            --m_readsRunning;
        }));
}

} // namespace quillby::hall
