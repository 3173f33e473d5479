#pragma once

#include <string>
#include <string_view>

namespace quillby {

// How the program's outputs write days and times of a clock, in English.

// "Sunday" to "Saturday" for the weekdays 0 (Sunday) to 6.
std::string_view weekdayName(int weekday);
// "Sun" to "Sat".
std::string_view weekdayAbbreviation(int weekday);

// "hh:mm".
std::string hourMinuteText(int hour, int minute);

} // namespace quillby
