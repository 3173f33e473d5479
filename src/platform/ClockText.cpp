/*
 * Turns weekday numbers, hours and minutes into English text.
 */
#include "platform/ClockText.h"

#include <cstdio>

namespace quillby {

std::string_view weekdayName(int weekday) {
    constexpr std::string_view kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    return kNames[weekday % 7];
}

std::string_view weekdayAbbreviation(int weekday) {
    // The first three letters of the name: 3 gives "Wed".
    return weekdayName(weekday).substr(0, 3);
}

std::string hourMinuteText(int hour, int minute) {
    char text[16];
    // % 100 keeps each number under 100 in size, so the text fits the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", hour % 100, minute % 100);
    return text;
}

} // namespace quillby
