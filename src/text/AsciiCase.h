#pragma once

#include "text/TextHash.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quillby {

// Names the program compares without regard to case (field names, INI sections and keys, file
// names) compare as Windows compares them for the plain letters A to Z.

constexpr char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiUpper(a[i]) != asciiUpper(b[i])) {
            return false;
        }
    }
    return true;
}

constexpr bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           equalsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

inline std::string toAsciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = asciiUpper(c);
    }
    return out;
}

inline std::string toAsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = asciiLower(c);
    }
    return out;
}

// Hash and equality for maps keyed by such names. Both are transparent, so a look-up with a
// string_view costs no allocation (the INI reader is asked thousands of times per file). The
// hash starts from the process's seed (see TextHash.h).
struct AsciiCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return seededHash(text, asciiUpper);
    }
};

struct AsciiCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return equalsIgnoringAsciiCase(a, b);
    }
};

} // namespace quillby
