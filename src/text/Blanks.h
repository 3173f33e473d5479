#pragma once

#include <string_view>

namespace quillby {

// Blanks as the simulator's text files and the profile functions know them: spaces and tabs,
// never line ends.
constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// `text` without blanks at either end.
constexpr std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace quillby
