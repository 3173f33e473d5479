#pragma once

#include "platform/FileIo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quillby {

class ReadAhead;

// How the pieces of a large file are read: when the reader asks for them, or each while the
// reader works on the one before, on a thread of its own. Reading ahead pays where the reader
// does little with most bytes, as when it walks past most rows to keep a few; a reader that
// stores every value ran slower with a thread copying the file beside it on a two-core machine.
enum class ReadPieces { WhenAsked, Ahead };

// The bytes of a file as a window that moves through it: a reader works on the window, tells
// how much it has used, and asks for more when the window ends too soon. A file of any size is
// read with a buffer of about a megabyte, or, reading ahead, with two of half a megabyte.
class ChunkedInput {
public:
    static constexpr std::size_t kBuffer = std::size_t{1} << 20;

    // All bytes at hand already.
    explicit ChunkedInput(std::string_view bytes);
    // A file, read piece by piece into `buffer` bytes at first (at least 1; less for a smaller
    // file). Tests take small ones, so that small files cross window ends everywhere.
    explicit ChunkedInput(InputFile& file, std::size_t buffer = kBuffer,
                          ReadPieces pieces = ReadPieces::WhenAsked);
    // Waits for a piece being read ahead.
    ~ChunkedInput();
    ChunkedInput(const ChunkedInput&) = delete;
    ChunkedInput& operator=(const ChunkedInput&) = delete;

    std::string_view window() const { return {m_data + m_begin, m_end - m_begin}; }
    // Offset of the window's first byte in the file.
    std::uint64_t position() const { return m_position; }
    void consume(std::size_t count) {
        m_begin += count;
        m_position += count;
    }
    // Adds at least one byte to the end of the window; false at the end of the file.
    bool readMore();
    // Bytes of the file from the window's first byte to the end; for a stream, whose size is not
    // known, only those read so far.
    std::uint64_t unconsumed() const { return (m_end - m_begin) + m_unread; }
    // A stream (a pipe) tells its size only at its end.
    bool isStream() const { return m_file != nullptr && m_file->isStream(); }

private:
    bool takePieceReadAhead();
    void noteRead(std::size_t n) { m_unread = n >= m_unread ? 0 : m_unread - n; }

    InputFile* m_file = nullptr;
    std::string m_buffer;
    const char* m_data = nullptr;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    std::uint64_t m_position = 0; // of the window's first byte in the file
    std::uint64_t m_unread = 0;   // file bytes not yet in the window
    // With a read ahead: the next piece is read into the second half of m_spare, and the rest
    // of the window is put in front of it when the reader asks for more.
    std::string m_spare;
    std::unique_ptr<ReadAhead> m_ahead;
};

} // namespace quillby
