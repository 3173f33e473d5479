#pragma once

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillby {

// Splits text into lines as the importers read their input files: a line ends at CR LF, at a
// lone CR or at a lone LF; a line break at the very end adds no empty line; nothing is trimmed
// and bytes are kept as they are (8-bit Windows-1252 text, a NUL byte included: it neither ends a
// line nor the text). The lines are views into `text`.
std::vector<std::string_view> splitLines(std::string_view text);

// The lines of an input file read whole: one buffer holding the file's bytes, walked line by
// line, so that the lines cost no memory beyond the file's bytes (a file of empty lines would
// need many times its size for a list of them). A UTF-8 byte order mark at the start is an
// editor's mark, not text: it is skipped. Move it freely; copying is not needed and not offered.
class TextLines {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        Iterator() = default;
        std::string_view operator*() const {
            return {m_start, static_cast<std::size_t>(m_stop - m_start)};
        }
        Iterator& operator++();
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_start == other.m_start; }

    private:
        friend class TextLines;
        Iterator(const char* start, const char* textEnd);
        void findStop();

        const char* m_start = nullptr; // the line's first byte; the text's end past the last line
        const char* m_stop = nullptr;  // its line break, or the text's end
        const char* m_textEnd = nullptr;
    };

    TextLines() = default;
    explicit TextLines(std::string_view text);
    TextLines(const TextLines&) = delete;
    TextLines& operator=(const TextLines&) = delete;
    TextLines(TextLines&&) noexcept = default;
    TextLines& operator=(TextLines&&) noexcept = default;

    // The lines of a file of up to kTextFileLimit bytes; an Error "Cannot open file ..." when it
    // cannot be read, and "'NAME' is UTF-16 text; ..." for a file in UTF-16, whose every other
    // byte is NUL.
    static TextLines loadFromFile(const std::filesystem::path& path);

    std::size_t count() const { return m_count; }
    // The bytes as they were given or read, a byte order mark included.
    std::string_view bytes() const {
        return m_bytes ? std::string_view(*m_bytes) : std::string_view();
    }
    Iterator begin() const { return {m_text.data(), m_text.data() + m_text.size()}; }
    Iterator end() const { return {m_text.data() + m_text.size(), m_text.data() + m_text.size()}; }

private:
    void take(std::string bytes);

    // Held by pointer, so that the lines stay where they are when the object moves.
    std::unique_ptr<const std::string> m_bytes;
    std::string_view m_text; // the bytes without a byte order mark
    std::size_t m_count = 0;
};

} // namespace quillby
