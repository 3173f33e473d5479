/*
 * Runs one writer thread that takes blocks from the caller one at a time, guarded by one mutex and
 * condition variable: m_writing marks a handed block and m_stop ends the thread. hand swaps
 * buffers so each is reused, wait waits for the pending block, and both rethrow the first error
 * the write threw.
 */
#include "platform/BackgroundWrites.h"

#include <utility>

namespace quillby {

BackgroundWrites::BackgroundWrites(Write write)
    : m_write(std::move(write)), m_thread([this] { run(); }) {}

BackgroundWrites::~BackgroundWrites() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void BackgroundWrites::run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_writing || m_stop; });
        // Stop is obeyed only with no block pending, so a block handed before destruction is still
        // written.
        if (!m_writing) {
            return;
        }
        // The caller does not touch the block until it is written.
        lock.unlock();
        std::exception_ptr error;
        try {
            m_write(m_block);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (error && !m_error) {
            m_error = error;
        }
        m_writing = false;
        m_changed.notify_all();
    }
}

void BackgroundWrites::hand(std::string& block) {
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_writing; });
        if (m_error) {
            std::rethrow_exception(m_error);
        }
        std::swap(block, m_block);
        block.clear();
        m_writing = true;
    }
    m_changed.notify_all();
}

void BackgroundWrites::wait() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_writing; });
    if (m_error) {
        std::rethrow_exception(m_error);
    }
}

} // namespace quillby
