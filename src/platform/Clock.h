#pragma once

#include <cstdint>

namespace quillby {

inline constexpr std::int32_t kSecondsPerDay = 24 * 60 * 60;
inline constexpr std::int32_t kSecondsPerWeek = 7 * kSecondsPerDay;

// A date and time on a clock, with its weekday: the computer's local time as the program reads
// its clock, or a moment in GMT or an airport's zone (zones/LocalTime.h).
struct CivilTime {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4; // 0 Sunday to 6 Saturday
    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// Where the program reads the time: the computer's clock, or a fixed moment in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual CivilTime now() const = 0;
};

// The computer's clock in its local time zone (TZ as the C library reads it).
class SystemClock final : public Clock {
public:
    CivilTime now() const override;
};

// Always the same moment.
class FixedClock final : public Clock {
public:
    explicit FixedClock(CivilTime moment) : m_moment(moment) {}
    CivilTime now() const override { return m_moment; }
    void set(CivilTime moment) { m_moment = moment; }

private:
    CivilTime m_moment;
};

} // namespace quillby
