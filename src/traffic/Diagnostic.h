#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillby::traffic {

// Something the traffic reader met in a file and could not read, or found suspicious. Reading
// never stops for one: it is reported and the rest of the file is read.
struct Diagnostic {
    std::string file;     // the file as it was found (its path, UTF-8)
    std::size_t line = 0; // counted from 1; 0 for the file as a whole
    std::string message;  // UTF-8
    bool skipped = false; // the line was left out; otherwise it was read and only looks wrong

    // "file:line: message", or "file: message" for the file as a whole.
    std::string text() const;
};

using Diagnostics = std::vector<Diagnostic>;

// A field of a traffic file as a diagnostic quotes it: 'TEXT', in UTF-8.
std::string quotedField(std::string_view text);

} // namespace quillby::traffic
