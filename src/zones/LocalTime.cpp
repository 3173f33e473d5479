#include "zones/LocalTime.h"

#include <chrono>
#include <date/date.h>
#include <date/tz.h>
#include <exception>

namespace quillby::zones {
namespace {

const date::time_zone* zoneOf(const void* zone) {
    return static_cast<const date::time_zone*>(zone);
}

} // namespace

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
    return gmtTime(moment + offsetSeconds(moment));
}

std::int32_t LocalZone::offsetSeconds(GmtSeconds moment) const {
    if (m_zone == nullptr) {
        return 0;
    }
    const std::chrono::sys_seconds at{std::chrono::seconds{moment}};
    return std::int32_t(zoneOf(m_zone)->get_info(at).offset.count());
}

std::optional<GmtSeconds> LocalZone::moment(int year, int month, int day, int hour,
                                            int minute) const {
    const GmtSeconds asGmt = gmtSeconds(year, month, day, hour, minute);
    if (m_zone == nullptr) {
        return asGmt;
    }
    // The library's own type of local time, which its look-up takes.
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
