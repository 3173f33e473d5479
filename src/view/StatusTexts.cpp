/*
 * Builds three short texts: the clock from a civil time through strftime, and the zone and
 * daylight-saving labels from the runtime's values.
 */
#include "view/StatusTexts.h"

#include <ctime>

namespace quillby {

std::string clockText(const CivilTime& now) {
    std::tm t{};
    t.tm_year = now.year - 1900;
    t.tm_mon = now.month - 1;
    t.tm_mday = now.day;
    t.tm_hour = now.hour;
    t.tm_min = now.minute;
    t.tm_sec = now.second;
    t.tm_wday = now.weekday;
    const bool midnight = now.hour == 0 && now.minute == 0 && now.second == 0;
    char text[128];
    // If the formatted text does not fit the 128 bytes, strftime returns 0 and the result is an
    // empty string.
    const std::size_t n = std::strftime(text, sizeof text, midnight ? "%x" : "%x %X", &t);
    return {text, n};
}

std::string gmtText(long timezone) {
    // Integer division truncates toward zero: Kolkata's -19800 seconds divided by -3600 is 5.5,
    // which gives GMT:5.
    return "GMT:" + std::to_string(timezone / -3600);
}

std::string dstText(int daylight) {
    return daylight > 0 ? "DST:ON" : "DST:OFF";
}

} // namespace quillby
