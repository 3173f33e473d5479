/*
 * Tests the readers of two kinds of flight plan field: readPeriod turns a repeat period into hours
 * or weeks, and readLegTimeField turns a departure or arrival field into seconds of the day, an
 * optional weekday and week, and the fixed-arrival and touch-and-go marks. Each reader returns a
 * variant holding either the value read or an error message that quotes the field as given, and
 * the tests check both sides.
 */
#include "traffic/LegFields.h"

#include <gtest/gtest.h>

namespace quillby::traffic {
namespace {

TEST(ReadPeriodTest, ReadsHoursAsTheClassicImportAndWeeksInAnyCase) {
    struct Case {
        std::string_view field;
        int hours;
        int weeks;
    };
    // A period is hours (any case of HR, with a trailing blank allowed, as in "8Hr ") or weeks,
    // WEEK alone meaning one; the side not given reads as 0.
    const Case cases[] = {
        {"24Hr", 24, 0}, {"24HR", 24, 0}, {"1hr", 1, 0},    {"8Hr ", 8, 0},   {"WEEK", 0, 1},
        {"Week", 0, 1},  {"week", 0, 1},  {"2WEEKS", 0, 2}, {"5weeks", 0, 5}, {"8WEEK", 0, 8},
    };
    for (const Case& c : cases) {
        const auto period = readPeriod(c.field);
        ASSERT_TRUE(std::holds_alternative<Period>(period)) << c.field;
        EXPECT_EQ(std::get<Period>(period).hours, c.hours) << c.field;
        EXPECT_EQ(std::get<Period>(period).weeks, c.weeks) << c.field;
    }
    // "0WEEKS" is refused, so a week count must be at least one, and an empty field fails like any
    // other.
    for (const std::string_view bad : {"", "HR", "WEEKS", "0WEEKS", "2WEEKSS", "DAILY", "xxWEEK"}) {
        const auto period = readPeriod(bad);
        ASSERT_TRUE(std::holds_alternative<std::string>(period)) << bad;
        EXPECT_EQ(std::get<std::string>(period),
                  "'" + std::string(bad) +
                      "' is not a repeat period (1HR to 24HR, WEEK or nWEEKS)");
    }
}

TEST(ReadLegTimeFieldTest, ReadsEveryFormAndMark) {
    struct Case {
        std::string_view field;
        bool weekly;
        std::int32_t seconds;
        int day;
        int week;
        bool fixed;
        bool touchAndGo;
    };
    // A day or week of -1 means the field carried none. For example, "06:45:10" gives 6*3600 +
    // 45*60 + 10 = 24310 seconds; in "1/6/22:00" the first number is the week and the second the
    // weekday; " @3/4/00:10 " loses its blanks and gives 600 seconds.
    const Case cases[] = {
        {"06:45", false, 6 * 3600 + 45 * 60, -1, -1, false, false},
        {"06:45:10", false, 6 * 3600 + 45 * 60 + 10, -1, -1, false, false},
        {"@23:59", false, 23 * 3600 + 59 * 60, -1, -1, true, false},
        {"3/06:45:10", true, 6 * 3600 + 45 * 60 + 10, 3, -1, false, false},
        {"@0/09:00", true, 9 * 3600, 0, -1, true, false},
        {"TNG2/09:45:59", true, 9 * 3600 + 45 * 60 + 59, 2, -1, false, true},
        {"tng 2/09:45", true, 9 * 3600 + 45 * 60, 2, -1, false, true},
        {"1/6/22:00", true, 22 * 3600, 6, 1, false, false},
        {" @3/4/00:10 ", true, 600, 4, 3, true, false},
    };
    for (const Case& c : cases) {
        // These fields are read as arrivals: the "@06:00" refusal below shows the fixed mark is
        // not taken on a departure.
        const auto read = readLegTimeField(c.field, c.weekly, true);
        ASSERT_TRUE(std::holds_alternative<LegTimeField>(read)) << c.field;
        const LegTimeField& time = std::get<LegTimeField>(read);
        EXPECT_EQ(time.seconds, c.seconds) << c.field;
        EXPECT_EQ(time.day, c.day) << c.field;
        EXPECT_EQ(time.week, c.week) << c.field;
        EXPECT_EQ(time.fixed, c.fixed) << c.field;
        EXPECT_EQ(time.touchAndGo, c.touchAndGo) << c.field;
    }
}

TEST(ReadLegTimeFieldTest, RefusesWrongFormsWithTheField) {
    struct Case {
        std::string_view field;
        bool weekly;
        bool arrival;
        std::string_view message;
    };
    // Range errors name the part and its bounds, with hour 24 refused. A field whose shape does
    // not match the line's kind is a form error: a weekday on a daily line, a missing weekday on a
    // weekly one, or a three-digit hour.
    const Case cases[] = {
        {"25:00", false, true, "'25:00': hour 25 is out of range (0 to 23)"},
        {"3/25:00", true, true, "'3/25:00': hour 25 is out of range (0 to 23)"},
        {"@1/3/24:00", true, true, "'@1/3/24:00': hour 24 is out of range (0 to 23)"},
        {"06:60:00", false, true, "'06:60:00': minute 60 is out of range (0 to 59)"},
        {"3/6:05:75", true, true, "'3/6:05:75': second 75 is out of range (0 to 59)"},
        {"7/06:00", true, true, "'7/06:00': weekday 7 is out of range (0 to 6)"},
        {"3/06:00", false, true, "'3/06:00' is not a time of day (hh:mm)"},
        {"06:00", true, true, "'06:00' is not a weekly time (d/hh:mm or w/d/hh:mm)"},
        {"3/125:00", true, true, "'3/125:00' is not a weekly time (d/hh:mm or w/d/hh:mm)"},
        {"3/25", true, true, "'3/25' is not a weekly time (d/hh:mm or w/d/hh:mm)"},
        {"3/6:0x", true, true, "'3/6:0x' is not a weekly time (d/hh:mm or w/d/hh:mm)"},
        {"@06:00", false, false, "'@06:00' is not a time of day (hh:mm)"},
        {"", false, false, "'' is not a time of day (hh:mm)"},
    };
    for (const Case& c : cases) {
        const auto read = readLegTimeField(c.field, c.weekly, c.arrival);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.field;
        EXPECT_EQ(std::get<std::string>(read), c.message);
    }
}

} // namespace
} // namespace quillby::traffic
