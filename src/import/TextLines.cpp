#include "import/TextLines.h"

#include "platform/Error.h"
#include "platform/FileIo.h"
#include "text/ByteOrderMark.h"

#include <algorithm>
#include <cstring>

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

// The first CR or LF, looked for with memchr, which looks at many bytes at once (a loop over
// the bytes took most of the time of walking a large file). The search goes a stretch at a time,
// so that a text whose lines end with CR alone is not searched to its end for an LF at each line.
void TextLines::Iterator::findStop() {
    constexpr std::size_t kStretch = 512;
    for (const char* p = m_start; p != m_textEnd;) {
        const std::size_t n = std::min(kStretch, static_cast<std::size_t>(m_textEnd - p));
        const void* const lf = std::memchr(p, '\n', n);
        const std::size_t beforeLf =
            lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - p) : n;
        if (const void* const cr = std::memchr(p, '\r', beforeLf)) {
            m_stop = static_cast<const char*>(cr);
            return;
        }
        if (lf != nullptr) {
            m_stop = static_cast<const char*>(lf);
            return;
        }
        p += n;
    }
    m_stop = m_textEnd;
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
    m_text = withoutByteOrderMark(*m_bytes);
    // The lines as the iterator walks them, which is about as fast as counting line breaks.
    m_count = static_cast<std::size_t>(std::distance(begin(), end()));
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
