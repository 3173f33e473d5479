#pragma once

#include <string_view>

namespace quillby::traffic {

// Small text helpers of the traffic readers: the files are written by hand in Notepad, so
// surrounding blanks vary from line to line.

// `text` without blanks and tabs at either end.
std::string_view trimBlanks(std::string_view text);

} // namespace quillby::traffic
