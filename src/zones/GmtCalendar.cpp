// Dates and times in GMT, the same with or without the system's zone database: the standard
// library's calendar does the day arithmetic (leap years, weekdays, days since 1970).
#include "zones/LocalTime.h"

#include <chrono>

namespace quillby::zones {

GmtSeconds gmtSeconds(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    // A day past the month's end runs on into the next month, as the standard defines it for a
    // valid year and month.
    const sys_days date{std::chrono::year{year} / std::chrono::month(unsigned(month)) /
                        std::chrono::day(unsigned(day))};
    return GmtSeconds{date.time_since_epoch().count()} * kSecondsPerDay + hour * 3600LL +
           minute * 60LL + second;
}

CivilTime gmtTime(GmtSeconds moment) {
    using namespace std::chrono;
    const sys_seconds at{seconds{moment}};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{at - day};
    return CivilTime{int(date.year()),
                     int(unsigned(date.month())),
                     int(unsigned(date.day())),
                     int(clock.hours().count()),
                     int(clock.minutes().count()),
                     int(clock.seconds().count()),
                     int(weekday{day}.c_encoding())};
}

} // namespace quillby::zones
