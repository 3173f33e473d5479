// Local times where the system's zone database cannot be had (the Windows build: Debian has no
// MinGW build of the zone library). Only GMT is known; every named zone is reported as missing,
// so callers say that the airport's zone is not known and offer GMT instead of guessing.
#include "zones/LocalTime.h"

#include <chrono>

namespace quillby::zones {

GmtSeconds gmtSeconds(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days days{std::chrono::year{year} / std::chrono::month(unsigned(month)) /
                        std::chrono::day(unsigned(day))};
    return days.time_since_epoch().count() * 86400LL + hour * 3600LL + minute * 60LL + second;
}

CivilTime gmtTime(GmtSeconds moment) {
    using namespace std::chrono;
    const sys_seconds at{seconds{moment}};
    const sys_days day = floor<days>(at);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> clock{at - day};
    return CivilTime{int(ymd.year()),
                     int(unsigned(ymd.month())),
                     int(unsigned(ymd.day())),
                     int(clock.hours().count()),
                     int(clock.minutes().count()),
                     int(clock.seconds().count()),
                     int(weekday{day}.c_encoding())};
}

LocalZone::LocalZone() : m_name("GMT") {}

std::optional<LocalZone> LocalZone::find(std::string_view) {
    return std::nullopt;
}

CivilTime LocalZone::localTime(GmtSeconds moment) const {
    return gmtTime(moment);
}

std::int32_t LocalZone::offsetSeconds(GmtSeconds) const {
    return 0;
}

std::optional<GmtSeconds> LocalZone::moment(int year, int month, int day, int hour,
                                            int minute) const {
    return gmtSeconds(year, month, day, hour, minute);
}

} // namespace quillby::zones
