#include "hall/BackgroundLoad.h"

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
        clearUpperVectorHalves();
        return Source(hallview::loadBoardSource(request));
    }));
}

} // namespace quillby::hall
