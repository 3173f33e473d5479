#include "zones/LocalTime.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace quillby::zones {
namespace {

LocalZone zone(const char* name) {
    auto found = LocalZone::find(name);
    EXPECT_TRUE(found.has_value()) << name;
    return found.value_or(LocalZone{});
}

std::string hhmm(const CivilTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    return text;
}

// Local times on the days the clocks change, a minute either side of the change.
TEST(LocalTimeTest, FollowsDaylightSavingChangesOnTheirDays) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build has no zone database: it knows GMT only";
#endif

    struct Case {
        const char* zone;
        GmtSeconds moment;
        const char* local;
    };
    const Case cases[] = {
        // Rome: forward at 01:00 GMT on 29 March 2026, back at 01:00 GMT on 25 October.
        {"Europe/Rome", gmtSeconds(2026, 3, 29, 0, 59), "2026-03-29 01:59"},
        {"Europe/Rome", gmtSeconds(2026, 3, 29, 1, 0), "2026-03-29 03:00"},
        {"Europe/Rome", gmtSeconds(2026, 10, 25, 0, 59), "2026-10-25 02:59"},
        {"Europe/Rome", gmtSeconds(2026, 10, 25, 1, 0), "2026-10-25 02:00"},
        // London keeps GMT in winter.
        {"Europe/London", gmtSeconds(2026, 1, 15, 12, 0), "2026-01-15 12:00"},
        {"Europe/London", gmtSeconds(2026, 3, 29, 1, 0), "2026-03-29 02:00"},
        // New York: forward at 07:00 GMT on 8 March 2026, back at 06:00 GMT on 1 November.
        {"America/New_York", gmtSeconds(2026, 3, 8, 6, 59), "2026-03-08 01:59"},
        {"America/New_York", gmtSeconds(2026, 3, 8, 7, 0), "2026-03-08 03:00"},
        {"America/New_York", gmtSeconds(2026, 11, 1, 5, 59), "2026-11-01 01:59"},
        {"America/New_York", gmtSeconds(2026, 11, 1, 6, 0), "2026-11-01 01:00"},
        // Sydney, south of the equator: back on 5 April 2026, forward on 4 October, a day
        // ahead of GMT.
        {"Australia/Sydney", gmtSeconds(2026, 4, 4, 15, 59), "2026-04-05 02:59"},
        {"Australia/Sydney", gmtSeconds(2026, 4, 4, 16, 0), "2026-04-05 02:00"},
        {"Australia/Sydney", gmtSeconds(2026, 10, 3, 15, 59), "2026-10-04 01:59"},
        {"Australia/Sydney", gmtSeconds(2026, 10, 3, 16, 0), "2026-10-04 03:00"},
        // Half hours, and a zone with no change.
        {"Asia/Kolkata", gmtSeconds(2026, 12, 31, 20, 0), "2027-01-01 01:30"},
        {"America/Phoenix", gmtSeconds(2026, 7, 1, 12, 0), "2026-07-01 05:00"},
        // Summer time across the turn of the year in the south; Chile goes back at midnight
        // and Brazil went forward at midnight.
        {"Australia/Sydney", gmtSeconds(2026, 12, 31, 12, 59), "2026-12-31 23:59"},
        {"Australia/Sydney", gmtSeconds(2026, 12, 31, 13, 0), "2027-01-01 00:00"},
        {"America/Santiago", gmtSeconds(2026, 4, 5, 2, 59), "2026-04-04 23:59"},
        {"America/Santiago", gmtSeconds(2026, 4, 5, 3, 0), "2026-04-04 23:00"},
        {"America/Sao_Paulo", gmtSeconds(2018, 11, 4, 2, 59), "2018-11-03 23:59"},
        {"America/Sao_Paulo", gmtSeconds(2018, 11, 4, 3, 0), "2018-11-04 01:00"},
        // Samoa skipped 30 December 2011 to move across the date line.
        {"Pacific/Apia", gmtSeconds(2011, 12, 30, 9, 59), "2011-12-29 23:59"},
        {"Pacific/Apia", gmtSeconds(2011, 12, 30, 10, 0), "2011-12-31 00:00"},
        // Far from now: the last year the zone files list changes for, and plain GMT in 1900.
        {"America/New_York", gmtSeconds(2037, 3, 8, 6, 59), "2037-03-08 01:59"},
        {"America/New_York", gmtSeconds(2037, 3, 8, 7, 0), "2037-03-08 03:00"},
        {"America/New_York", gmtSeconds(2037, 11, 1, 6, 0), "2037-11-01 01:00"},
        {"Europe/London", gmtSeconds(1900, 1, 1, 0, 0), "1900-01-01 00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hhmm(zone(c.zone).localTime(c.moment)), c.local) << c.zone;
    }
}

TEST(LocalTimeTest, ALocalTimeTwiceIsItsFirstOccurrenceAndOneThatIsMissingHasNone) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build has no zone database: it knows GMT only";
#endif

    const LocalZone rome = zone("Europe/Rome");
    EXPECT_EQ(rome.moment(2026, 10, 25, 2, 30), gmtSeconds(2026, 10, 25, 0, 30));
    EXPECT_EQ(rome.moment(2026, 3, 29, 2, 30), std::nullopt);
    EXPECT_EQ(rome.moment(2026, 3, 29, 3, 0), gmtSeconds(2026, 3, 29, 1, 0));
    EXPECT_EQ(rome.moment(2026, 7, 1, 14, 0), gmtSeconds(2026, 7, 1, 12, 0));
    const LocalZone newYork = zone("America/New_York");
    EXPECT_EQ(newYork.moment(2026, 11, 1, 1, 30), gmtSeconds(2026, 11, 1, 5, 30));
    EXPECT_EQ(newYork.moment(2026, 3, 8, 2, 0), std::nullopt);
    EXPECT_EQ(LocalZone{}.moment(2026, 3, 29, 2, 30), gmtSeconds(2026, 3, 29, 2, 30));
    // Changes at midnight, and a whole day that did not occur.
    EXPECT_EQ(zone("America/Sao_Paulo").moment(2018, 11, 4, 0, 30), std::nullopt);
    EXPECT_EQ(zone("America/Santiago").moment(2026, 4, 4, 23, 30), gmtSeconds(2026, 4, 5, 2, 30));
    const LocalZone apia = zone("Pacific/Apia");
    EXPECT_EQ(apia.moment(2011, 12, 30, 12, 0), std::nullopt);
    EXPECT_EQ(apia.moment(2011, 12, 31, 0, 0), gmtSeconds(2011, 12, 30, 10, 0));
    EXPECT_EQ(apia.localTime(gmtSeconds(2011, 12, 30, 10, 0)).weekday, 6); // a Saturday
}

TEST(LocalTimeTest, GmtDatesAndWeekdays) {
    EXPECT_EQ(gmtSeconds(1970, 1, 1, 0, 0), 0);
    const CivilTime t = gmtTime(gmtSeconds(2026, 12, 12, 17, 45, 30));
    EXPECT_EQ(t, (CivilTime{2026, 12, 12, 17, 45, 30, 6})); // a Saturday
    EXPECT_EQ(gmtTime(gmtSeconds(2024, 2, 29, 0, 0)).weekday, 4);
    EXPECT_EQ(LocalZone::find("Nowhere/Atlantis"), std::nullopt);
    EXPECT_EQ(LocalZone{}.name(), "GMT");
}

// Dates far from now, leap days and the turns of centuries and years, as GMT seconds and back.
// Years 0, 2000 and 2400 have a 29 February; 1900 and 2100 have none.
TEST(LocalTimeTest, GmtDatesAcrossTheCalendar) {
    struct Case {
        int year, month, day;
        GmtSeconds midnight;
        int weekday;
    };
    const Case cases[] = {
        {-1, 1, 1, -62198755200, 5},   {0, 1, 1, -62167219200, 6},
        {0, 2, 29, -62162121600, 2},   {1, 1, 1, -62135596800, 1},
        {1600, 1, 1, -11676096000, 6}, {1900, 2, 28, -2203977600, 3},
        {1900, 3, 1, -2203891200, 4},  {1969, 12, 31, -86400, 3},
        {2000, 2, 29, 951782400, 2},   {2100, 3, 1, 4107542400, 1},
        {2400, 2, 29, 13574563200, 2}, {9999, 12, 31, 253402214400, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gmtSeconds(c.year, c.month, c.day, 0, 0), c.midnight) << c.year;
        EXPECT_EQ(gmtTime(c.midnight + 86399),
                  (CivilTime{c.year, c.month, c.day, 23, 59, 59, c.weekday}))
            << c.year;
    }
    EXPECT_EQ(gmtTime(-1), (CivilTime{1969, 12, 31, 23, 59, 59, 3}));
    // A day past the month's end runs on into the next month: the command line's check of
    // --at relies on it.
    EXPECT_EQ(hhmm(gmtTime(gmtSeconds(2026, 2, 29, 12, 0))), "2026-03-01 12:00");
    EXPECT_EQ(hhmm(gmtTime(gmtSeconds(2024, 2, 31, 12, 0))), "2024-03-02 12:00");
    EXPECT_EQ(hhmm(gmtTime(gmtSeconds(2026, 4, 31, 12, 0))), "2026-05-01 12:00");
    EXPECT_EQ(hhmm(gmtTime(gmtSeconds(2026, 12, 31, 23, 59, 60))), "2027-01-01 00:00");
}

} // namespace
} // namespace quillby::zones
