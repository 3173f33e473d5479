#include "import/TextLines.h"

#include "platform/Error.h"
#include "platform/FileIo.h"

#include <algorithm>

namespace quillby {

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    // Nearly every file ends its lines with LF or CR LF: one cheap count sizes the list.
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end) {
        const char* const start = p;
        while (p != end && *p != '\n' && *p != '\r') {
            ++p;
        }
        lines.emplace_back(start, static_cast<std::size_t>(p - start));
        if (p == end) {
            break;
        }
        if (*p++ == '\r' && p != end && *p == '\n') {
            ++p;
        }
    }
    return lines;
}

TextLines::Iterator::Iterator(const char* start, const char* textEnd)
    : m_start(start), m_textEnd(textEnd) {
    findStop();
}

void TextLines::Iterator::findStop() {
    m_stop = m_start;
    while (m_stop != m_textEnd && *m_stop != '\n' && *m_stop != '\r') {
        ++m_stop;
    }
}

TextLines::Iterator& TextLines::Iterator::operator++() {
    const char* p = m_stop;
    if (p != m_textEnd && *p++ == '\r' && p != m_textEnd && *p == '\n') {
        ++p;
    }
    m_start = p;
    findStop();
    return *this;
}

TextLines::TextLines(std::string_view text) {
    take(std::string(text));
}

void TextLines::take(std::string bytes) {
    m_bytes = std::make_unique<const std::string>(std::move(bytes));
    m_text = *m_bytes;
    if (m_text.starts_with("\xEF\xBB\xBF")) {
        m_text.remove_prefix(3);
    }
    // A line ends at each CR, at each LF not after a CR, and at the text's end after a byte
    // that is no line break.
    std::size_t count = 0;
    char before = '\0';
    for (const char c : m_text) {
        count += (c == '\r' || (c == '\n' && before != '\r')) ? 1 : 0;
        before = c;
    }
    m_count = count + (m_text.empty() || before == '\r' || before == '\n' ? 0 : 1);
}

namespace {

// UTF-16 text as editors save it: a byte order mark, or the NUL of every other byte of text in
// the first 128 characters.
bool looksLikeUtf16(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return true;
    }
    const std::size_t pairs = std::min<std::size_t>(bytes.size() / 2, 128);
    if (pairs == 0) {
        return false;
    }
    for (const std::size_t zero : {0, 1}) {
        bool pattern = true;
        for (std::size_t i = 0; i < pairs && pattern; ++i) {
            pattern = bytes[2 * i + zero] == '\0' && bytes[2 * i + 1 - zero] != '\0';
        }
        if (pattern) {
            return true;
        }
    }
    return false;
}

} // namespace

TextLines TextLines::loadFromFile(const std::filesystem::path& path) {
    std::string bytes = readWholeFile(path, kTextFileLimit);
    if (looksLikeUtf16(bytes)) {
        throw Error("'" + path.filename().string() +
                    "' is UTF-16 text; save it as ANSI (8-bit) text");
    }
    TextLines result;
    result.take(std::move(bytes));
    return result;
}

} // namespace quillby
