#include "platform/TimeZone.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace quillby {

#ifdef _WIN32

// The C runtime's own values after _tzset(), from TZ when it is set, else from the system's
// time zone. The runtime promises only a _daylight other than 0 for a zone with daylight-saving
// time (Wine's gives the first letter of the summer time's name), so it is made 1 here.
TimeZoneValues timeZoneValues(int /*year*/) {
    _tzset();
    return {_timezone, _daylight != 0 ? 1 : 0};
}

#else

TimeZoneValues timeZoneValues(int year) {
    ::tzset();
    const auto utcOffsetOn = [year](unsigned month) {
        using namespace std::chrono;
        const sys_seconds noon =
            sys_days(std::chrono::year(year) / std::chrono::month(month) / 1) + hours(12);
        const std::time_t moment = system_clock::to_time_t(noon);
        std::tm local{};
        ::localtime_r(&moment, &local);
        return local.tm_gmtoff;
    };
    const long january = utcOffsetOn(1);
    const long july = utcOffsetOn(7);
    return {-std::min(january, july), january != july ? 1 : 0};
}

#endif

int localYearAt(std::time_t moment) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &moment);
#else
    ::localtime_r(&moment, &local);
#endif
    return local.tm_year + 1900;
}

int currentLocalYear() {
    return localYearAt(std::time(nullptr));
}

} // namespace quillby
