#pragma once

#include "text/Blanks.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace quillby::profile {

// How the Windows profile functions read one line of an INI text (see IniFile.h for the rules as
// a whole). IniFile and the readers that want only a few keys of a large file both read lines
// through these, so that they cannot come to read a line differently.

// One line of a text: its content without surrounding blanks is [begin, end); its line end (CR,
// LF or CR LF) starts at contentEnd, which is the text's size for a last line without one; the
// next line starts at `next`.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t contentEnd = 0;
    std::size_t next = 0;

    bool hasLineEnd(std::string_view text) const { return contentEnd < text.size(); }
};

// The line that starts at `from` (< text.size()). A plain loop for the line end, because
// find_first_of("\r\n") searches the two-byte set once per byte of the text, which made this
// scan the costliest part of reading a large aircraft.cfg.
inline Line lineAt(std::string_view text, std::size_t from) {
    Line line;
    std::size_t i = from;
    while (i < text.size() && text[i] != '\n' && text[i] != '\r') {
        ++i;
    }
    line.contentEnd = i;
    line.next = i;
    if (i < text.size()) {
        line.next += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    }
    const std::string_view content = trimBlanks(text.substr(from, i - from));
    line.begin = static_cast<std::size_t>(content.data() - text.data());
    line.end = line.begin + content.size();
    return line;
}

// The name of the section that a line (without surrounding blanks) starts: the text between its
// "[" and the first "]" after it, without surrounding blanks. Nothing for another line.
inline std::optional<std::string_view> sectionNameOf(std::string_view line) {
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = line.find(']', 1);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return trimBlanks(line.substr(1, close - 1));
}

// A key line: the name before the first "=" and the value after it, both without surrounding
// blanks (the value's quotes kept).
struct Key {
    std::string_view name;
    std::string_view value;
};

inline std::optional<Key> keyOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return Key{trimBlanks(line.substr(0, equals)), trimBlanks(line.substr(equals + 1))};
}

// A value as read: one pair of enclosing quotes goes, double or single, when both ends hold the
// same one.
inline std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace quillby::profile
