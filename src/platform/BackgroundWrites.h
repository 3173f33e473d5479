#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace quillby {

// Writes the blocks of a large file on a thread of its own, one block at a time, while the caller
// fills the next one: making a file and writing it then take the time of the slower of the two,
// not of both. A block that fails to be written stops the writes; its error reaches the caller at
// its next call.
class BackgroundWrites {
public:
    using Write = std::function<void(std::string_view)>;

    explicit BackgroundWrites(Write write);
    // Waits for the block being written, if any.
    ~BackgroundWrites();
    BackgroundWrites(const BackgroundWrites&) = delete;
    BackgroundWrites& operator=(const BackgroundWrites&) = delete;

    // Waits until the block before is written, then takes `block` to be written and gives the
    // caller the buffer of the block before, emptied, to fill next. Throws the error of an
    // earlier block instead.
    void hand(std::string& block);
    // Waits until every block handed over is written; throws the error of one that failed.
    void wait();

private:
    void run();

    Write m_write;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_block;    // the block being written
    bool m_writing = false; // m_block is not written yet
    bool m_stop = false;
    std::exception_ptr m_error;
    std::thread m_thread; // last: it starts on the members above
};

} // namespace quillby
