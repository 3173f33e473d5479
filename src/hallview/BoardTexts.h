#pragma once

#include "hallview/BoardRules.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillby::hallview {

// The rules a board's window writes its texts by, in a fixed number of character cells.

// How many cells a UTF-8 text takes: one a character.
std::size_t textCells(std::string_view utf8);

// A UTF-8 text shortened to `cells` as a board's operator would, never cut inside a word:
// whole words (parted by blanks, hyphens or slashes) are dropped from the end until it fits,
// and a small word they would leave dangling ("de", "of", "la"...) goes with them; when not
// even the first word fits, that word is abbreviated to cells - 1 letters and a "." that says
// so ("KIRKJUBAEJARKL."). A text that fits is kept as it is.
std::string fitToCells(std::string_view utf8, std::size_t cells);

// The aircraft's type in its title as the simulator names its aircraft: the first word with a
// digit that looks like a type designator ("MD-82" of "McDonnell Douglas MD-82 Alitalia",
// "A321", "737-800", "B738" of "FSP_B738_RYR"); the title itself when none does.
std::string aircraftTypeOf(std::string_view title);

// The status a window shows: none for a scheduled departure or an expected arrival more than an
// hour after the moment `at`, as a hall leaves it until the flight draws near; else the status.
std::string_view shownStatusText(BoardStatus status, std::int64_t time, std::int64_t at);
inline constexpr std::int64_t kStatusShownSeconds = 3600;

} // namespace quillby::hallview
