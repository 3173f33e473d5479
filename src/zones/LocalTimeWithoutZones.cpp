// Local times where the system's zone database cannot be had (the Windows build: Debian has no
// MinGW build of the zone library). Only GMT is known; every named zone is reported as missing,
// so callers say that the airport's zone is not known and offer GMT instead of guessing.
#include "zones/LocalTime.h"

namespace quillby::zones {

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
