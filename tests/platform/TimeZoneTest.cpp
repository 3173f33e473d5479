/*
 * Checks timeZoneValues and localYearAt under controlled zones. timeZoneValues gives, for a year,
 * the standard offset in seconds west of UTC and whether the zone has daylight saving that year.
 * localYearAt gives the local calendar year of a moment. ZoneForTest sets TZ for one scope and
 * restores the earlier value, or its absence, on destruction, so each case runs in a known zone
 * whatever the machine's own.
 */
#include "platform/TimeZone.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace quillby {

void PrintTo(const TimeZoneValues& v, std::ostream* out) {
    *out << "{timezone " << v.timezone << ", daylight " << v.daylight << "}";
}

namespace {

// Puts the process in `zone` for the life of the object; the machine's own zone never counts.
class ZoneForTest {
public:
    explicit ZoneForTest(const char* zone) {
        // The old value is copied at once, because the pointer getenv returns may not survive the
        // next change to the environment.
        if (const char* old = std::getenv("TZ")) {
            m_old = old;
        }
        setZone(zone);
    }
    // Without an earlier TZ, the variable is removed again, so the process returns to the machine
    // zone rather than to an empty one.
    ~ZoneForTest() { setZone(m_old ? m_old->c_str() : nullptr); }
    ZoneForTest(const ZoneForTest&) = delete;
    ZoneForTest& operator=(const ZoneForTest&) = delete;

private:
    // Each branch calls tzset after changing TZ so the C runtime rereads it; otherwise it could
    // keep the zone it read first.
    static void setZone(const char* zone) {
#ifdef _WIN32
        _putenv_s("TZ", zone ? zone : "");
        _tzset();
#else
        if (zone) {
            ::setenv("TZ", zone, 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
#endif
    }

    std::optional<std::string> m_old;
};

TEST(TimeZone, GivesTheStandardOffsetAndWhetherTheZoneHasDaylightSavingTime) {
    struct Case {
        const char* zone;
        int year;
        TimeZoneValues expected;
    };
#ifdef _WIN32
    // The C runtime of Windows reads TZ in the form NAME, hours west, NAME of the summer time.
    const Case cases[] = {
        {"CET-1CEST", 2024, {-3600, 1}}, {"EST5EDT", 2024, {18000, 1}},
        {"IST-5:30", 2024, {-19800, 0}}, {"JST-9", 2024, {-32400, 0}},
        {"UTC0", 2024, {0, 0}},          {"PST8PDT", 2024, {28800, 1}},
    };
#else
    // The year matters. The same zone name can report daylight saving for one year and not
    // another, as the two Moscow cases show. Offsets are positive west of UTC, so New York gives
    // 18000 and Tokyo gives -32400.
    const Case cases[] = {
        {"Europe/Rome", 2024, {-3600, 1}},
        {"America/New_York", 2024, {18000, 1}},
        {"Asia/Kolkata", 2024, {-19800, 0}},
        {"Asia/Tokyo", 2024, {-32400, 0}},
        {"UTC", 2024, {0, 0}},
        {"Australia/Sydney", 2024, {-36000, 1}},
        {"Europe/Dublin", 2024, {0, 1}},
        {"EST5EDT,M3.2.0,M11.1.0", 2024, {18000, 1}},
        {"Europe/Moscow", 2010, {-10800, 1}},
        {"Europe/Moscow", 2024, {-10800, 0}},
    };
#endif
    for (const auto& c : cases) {
        const ZoneForTest zone(c.zone);
        EXPECT_EQ(timeZoneValues(c.year), c.expected) << c.zone << " " << c.year;
    }
}

TEST(TimeZone, TheYearTurnsAtLocalMidnightOnNewYearsEve) {
    // 2024-12-31 20:00 UTC is already 2025 in Tokyo; 2025-01-01 03:00 UTC is still 2024 in New
    // York.
    constexpr std::time_t kEveningInUtc = 1735675200;
    // The two moments lie on either side of UTC midnight at the new year. Each zone gives the same
    // local year for both, so the local clock, not the UTC year, decides.
    constexpr std::time_t kNightInUtc = 1735700400;
#ifdef _WIN32
    const char* const east = "JST-9";
    const char* const west = "EST5EDT";
#else
    const char* const east = "Asia/Tokyo";
    const char* const west = "America/New_York";
#endif
    {
        const ZoneForTest zone(east);
        EXPECT_EQ(localYearAt(kEveningInUtc), 2025);
        EXPECT_EQ(localYearAt(kNightInUtc), 2025);
    }
    {
        const ZoneForTest zone(west);
        EXPECT_EQ(localYearAt(kEveningInUtc), 2024);
        EXPECT_EQ(localYearAt(kNightInUtc), 2024);
    }
}

} // namespace
} // namespace quillby
