#pragma once

#include <string_view>

namespace quillby::traffic {

// Small text helpers of the traffic readers: the files are written by hand in Notepad, so case
// and surrounding blanks vary from line to line.

// `text` without blanks and tabs at either end.
std::string_view trimBlanks(std::string_view text);

// Whether `text` begins with `prefix`, letters compared without regard to case (ASCII only).
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace quillby::traffic
