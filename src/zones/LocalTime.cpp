#include "zones/LocalTime.h"

#include <date/date.h>
#include <date/tz.h>
#include <exception>

namespace quillby::zones {
namespace {

const date::time_zone* zoneOf(const void* zone) {
    return static_cast<const date::time_zone*>(zone);
}

CivilTime civil(date::local_seconds local) {
    const auto day = date::floor<date::days>(local);
    const date::year_month_day ymd{day};
    const date::hh_mm_ss<std::chrono::seconds> clock{local - day};
    return CivilTime{int(ymd.year()),
                     int(unsigned(ymd.month())),
                     int(unsigned(ymd.day())),
                     int(clock.hours().count()),
                     int(clock.minutes().count()),
                     int(clock.seconds().count()),
                     int(date::weekday{day}.c_encoding())};
}

} // namespace

GmtSeconds gmtSeconds(int year, int month, int day, int hour, int minute, int second) {
    const date::sys_days days{date::year{year} / date::month(unsigned(month)) /
                              date::day(unsigned(day))};
    return days.time_since_epoch().count() * 86400LL + hour * 3600LL + minute * 60LL + second;
}

CivilTime gmtTime(GmtSeconds moment) {
    return civil(date::local_seconds{std::chrono::seconds{moment}});
}

LocalZone::LocalZone() : m_name("GMT") {}

std::optional<LocalZone> LocalZone::find(std::string_view name) {
    try {
        LocalZone zone;
        zone.m_zone = date::locate_zone(name);
        zone.m_name = std::string(name);
        return zone;
    } catch (const std::exception&) {
        return std::nullopt; // the database lacks the zone, or the system lacks the database
    }
}

CivilTime LocalZone::localTime(GmtSeconds moment) const {
    return civil(date::local_seconds{std::chrono::seconds{moment + offsetSeconds(moment)}});
}

std::int32_t LocalZone::offsetSeconds(GmtSeconds moment) const {
    if (m_zone == nullptr) {
        return 0;
    }
    const date::sys_seconds at{std::chrono::seconds{moment}};
    return std::int32_t(zoneOf(m_zone)->get_info(at).offset.count());
}

std::optional<GmtSeconds> LocalZone::moment(int year, int month, int day, int hour,
                                            int minute) const {
    const GmtSeconds asGmt = gmtSeconds(year, month, day, hour, minute);
    if (m_zone == nullptr) {
        return asGmt;
    }
    const date::local_seconds local{std::chrono::seconds{asGmt}};
    const date::local_info info = zoneOf(m_zone)->get_info(local);
    switch (info.result) {
    case date::local_info::unique:
    case date::local_info::ambiguous: // first: the offset before the clocks went back
        return asGmt - info.first.offset.count();
    default:
        return std::nullopt;
    }
}

} // namespace quillby::zones
