#pragma once

#include "platform/Clock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillby::zones {

// Moments are whole seconds since 1970-01-01 00:00 GMT.
using GmtSeconds = std::int64_t;

// The GMT moment of a date and time read as GMT. A day past the month's end runs on into the
// next month (30 February is 1 or 2 March), which lets a caller check a date by reading it back.
GmtSeconds gmtSeconds(int year, int month, int day, int hour, int minute, int second = 0);
// The date and time of a moment in GMT.
CivilTime gmtTime(GmtSeconds moment);

// A time zone of the system's zone database (tzdata), or GMT. Local times follow the zone's
// rules for the date, daylight-saving time included.
class LocalZone {
public:
    // GMT itself.
    LocalZone();
    // The zone with this IANA name; nullopt when the system's database does not have it.
    static std::optional<LocalZone> find(std::string_view name);

    const std::string& name() const { return m_name; }

    // The local date and time of a moment.
    CivilTime localTime(GmtSeconds moment) const;
    // Seconds the local time lies ahead of GMT at a moment.
    std::int32_t offsetSeconds(GmtSeconds moment) const;

    // The moment of a local date and time. A time that occurs twice (the hour when the clocks go
    // back) gives its first occurrence; one that does not occur (the hour when they go forward)
    // gives nullopt.
    std::optional<GmtSeconds> moment(int year, int month, int day, int hour, int minute) const;

private:
    std::string m_name;
    const void* m_zone = nullptr; // the library's zone; nullptr for GMT
};

} // namespace quillby::zones
