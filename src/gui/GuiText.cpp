/*
 * Converts the program's byte text to QString: Windows-1252 byte by byte, and locale text through
 * the C library's multibyte decoder.
 */
#include "gui/GuiText.h"

#include "text/Windows1252.h"

#include <cwchar>

namespace quillby::gui {

QString fromWindows1252(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text) {
        out += QChar(static_cast<char16_t>(windows1252ToCodePoint(static_cast<unsigned char>(c))));
    }
    return out;
}

QString fromLocaleText(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    std::mbstate_t state{};
    std::size_t at = 0;
    while (at < text.size()) {
        wchar_t c = 0;
        const std::size_t used = std::mbrtowc(&c, text.data() + at, text.size() - at, &state);
        // -1 is an invalid sequence and -2 an incomplete one at the end; each gives U+FFFD, resets
        // the decoder state and moves on by one byte.
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
            wide += L'\uFFFD';
            state = std::mbstate_t{};
            ++at;
        } else {
            wide += c;
            // A return of 0 means a null byte was decoded; it still uses one byte.
            at += used == 0 ? 1 : used;
        }
    }
    return QString::fromStdWString(wide);
}

} // namespace quillby::gui
