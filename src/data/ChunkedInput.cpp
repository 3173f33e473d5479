#include "data/ChunkedInput.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace quillby {

// Reads pieces of a file on a thread of its own, one at a time: the caller starts a piece and
// later waits for it. A read that fails gives its error to the wait.
class ReadAhead {
public:
    explicit ReadAhead(InputFile& file) : m_file(file), m_thread([this] { run(); }) {}
    ~ReadAhead() {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    void start(char* into, std::size_t count) {
        {
            const std::lock_guard lock(m_mutex);
            m_into = into;
            m_count = count;
            m_reading = true;
        }
        m_changed.notify_all();
    }
    // The bytes the piece started last received.
    std::size_t wait() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_reading; });
        if (m_error) {
            std::rethrow_exception(std::exchange(m_error, nullptr));
        }
        return m_received;
    }

private:
    void run() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_changed.wait(lock, [this] { return m_reading || m_stop; });
            if (!m_reading) {
                return;
            }
            // The caller does not touch the file or the piece until the read is done.
            lock.unlock();
            std::size_t received = 0;
            std::exception_ptr error;
            try {
                received = m_file.read(m_into, m_count);
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            m_received = received;
            m_error = error;
            m_reading = false;
            m_changed.notify_all();
        }
    }

    InputFile& m_file;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    char* m_into = nullptr;
    std::size_t m_count = 0;
    std::size_t m_received = 0;
    bool m_reading = false;
    bool m_stop = false;
    std::exception_ptr m_error;
    std::thread m_thread; // last: it starts on the members above
};

ChunkedInput::ChunkedInput(std::string_view bytes) : m_data(bytes.data()), m_end(bytes.size()) {}

ChunkedInput::ChunkedInput(InputFile& file, std::size_t buffer, ReadPieces pieces)
    : m_file(&file), m_unread(file.size()) {
    // A small file needs no more than its size (and a byte to see its end).
    const std::uint64_t needed = file.isStream() ? buffer : file.size() + 1;
    if (pieces == ReadPieces::Ahead && !file.isStream() && needed > buffer && buffer >= 2) {
        // A large file: two buffers of half the size, the first piece read ahead at once.
        const std::size_t half = buffer / 2;
        try {
            m_ahead = std::make_unique<ReadAhead>(file);
            m_buffer.resize(2 * half);
            m_spare.resize(2 * half);
            m_ahead->start(m_spare.data() + half, half);
        } catch (const std::system_error&) {
            m_ahead.reset(); // no thread to be had: pieces are read when asked for
            m_spare = std::string();
        }
    }
    if (!m_ahead) {
        m_buffer.resize(std::max<std::size_t>(std::min<std::uint64_t>(buffer, needed), 1));
    }
    m_data = m_buffer.data();
}

ChunkedInput::~ChunkedInput() = default;

bool ChunkedInput::readMore() {
    if (m_file == nullptr) {
        return false;
    }
    if (m_ahead) {
        return takePieceReadAhead();
    }
    // Move the window to the front; a window that fills the buffer needs a larger buffer.
    const std::size_t kept = m_end - m_begin;
    std::memmove(m_buffer.data(), m_buffer.data() + m_begin, kept);
    m_begin = 0;
    m_end = kept;
    if (kept == m_buffer.size()) {
        m_buffer.resize(m_buffer.size() * 2);
    }
    m_data = m_buffer.data();
    const std::size_t n = m_file->read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    m_end += n;
    noteRead(n);
    return n > 0;
}

// The piece read ahead joins the window. Where the window fits in front of it, the buffers
// change places and the next piece is read ahead into the one the window leaves; a window that
// has outgrown that room (a row longer than a piece) takes the piece into its own buffer, and
// the rest of the file is read when asked for.
bool ChunkedInput::takePieceReadAhead() {
    const std::size_t half = m_spare.size() / 2;
    const std::size_t n = m_ahead->wait();
    const std::size_t kept = m_end - m_begin;
    noteRead(n);
    if (kept <= half) {
        std::memcpy(m_spare.data() + half - kept, m_buffer.data() + m_begin, kept);
        m_buffer.swap(m_spare);
        m_data = m_buffer.data();
        m_begin = half - kept;
        m_end = half + n;
        if (n > 0) {
            m_ahead->start(m_spare.data() + half, half);
        }
        return n > 0;
    }
    m_ahead.reset();
    std::memmove(m_buffer.data(), m_buffer.data() + m_begin, kept);
    m_begin = 0;
    m_end = kept;
    if (m_buffer.size() < kept + n) {
        m_buffer.resize(std::max(m_buffer.size() * 2, kept + n));
    }
    std::memcpy(m_buffer.data() + kept, m_spare.data() + half, n);
    m_end += n;
    m_data = m_buffer.data();
    m_spare = std::string();
    return n > 0;
}

} // namespace quillby
