#pragma once

#include <string>
#include <string_view>

namespace quillby {

// Text without the UTF-8 byte order mark that some editors put at its start.
constexpr std::string_view withoutByteOrderMark(std::string_view text) {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
}

// The same for text the caller owns, in place.
inline void removeByteOrderMark(std::string& text) {
    text.erase(0, text.size() - withoutByteOrderMark(text).size());
}

} // namespace quillby
