/*
 * Checks the import's text conversions: strToInt for decimal and hexadecimal 32-bit integers,
 * strToTime for 24-hour and 12-hour times of day, and timeToStr for writing seconds as hh:mm:ss.
 * Every rejected text throws ConversionError with a UTF-8 message that quotes the text. at() adds
 * a file and line to a new error, leaving the caught one unchanged.
 */
#include "import/Conversion.h"

#include "import/ConversionError.h"
#include "platform/Clock.h"
#include "support/MessageOf.h"

#include <gtest/gtest.h>
#include <string>

namespace quillby {
namespace {

template <typename Convert> std::string errorOf(Convert convert, std::string_view text) {
    // Returns the message of the ConversionError the conversion throws; the empty-mark case shows
    // "(no error)" comes back when nothing is thrown.
    return test::messageOf<ConversionError>([&] { (void)convert(text); });
}

// strToTime with the locale's marks (the C locale's during the tests).
std::int32_t readTime(std::string_view text) {
    // Gives strToTime a one-argument form so errorOf can call it with the text alone.
    return strToTime(text);
}

// The message a conversion gives for `text`.
std::string message(std::string_view text, std::string_view what) {
    // For example, message("12:60", "time") gives "'12:60' is not a valid time".
    return "'" + std::string(text) + "' is not a valid " + std::string(what);
}

TEST(StrToInt, ReadsDecimalWholeNumbers) {
    // The minimum is written as -2147483647 - 1 because 2147483648 does not fit an int;
    // hexadecimal wraps, so $FFFFFFFF reads as -1.
    const std::pair<std::string_view, std::int32_t> cases[] = {
        {"24", 24},
        {"0", 0},
        {"-5", -5},
        {"+7", 7},
        {"  12", 12},
        {"0012", 12},
        {"2147483647", 2147483647},
        {"-0", 0},
        {"-2147483648", -2147483647 - 1},
        // Hexadecimal, after "$" or "0x", may use all 32 bits.
        {"$18", 24},
        {"0x18", 24},
        {"0X1a", 26},
        {" -$10", -16},
        {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},
        {"$0", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(strToInt(text), expected) << '"' << text << '"';
    }
}

TEST(StrToInt, RejectsEverythingElseNamingTheText) {
    EXPECT_EQ(errorOf(strToInt, "We"), "'We' is not a valid integer value");
    EXPECT_EQ(errorOf(strToInt, ""), "'' is not a valid integer value");
    // Text from a file is Windows-1252; the message is UTF-8.
    EXPECT_EQ(errorOf(strToInt, "\xE9t\xE9"), "'\u00E9t\u00E9' is not a valid integer value");
    EXPECT_EQ(errorOf(readTime, "12h\xB0"), "'12h\u00B0' is not a valid time");
    // A control character is shown, not sent to the screen.
    EXPECT_EQ(errorOf(strToInt, "\t5"), "'\\x095' is not a valid integer value");
    // Trailing or inner blanks, lone signs, decimals, values beyond 32 bits, and hex that is
    // empty, blank-separated or followed by other text are all rejected.
    for (const std::string_view text :
         {"24 ", "1 2", "-", "+", " ", "12.0", "2147483648", "-2147483649", "99999999999999999999",
          "$", "0x", "$ 18", "$18 ", "$1G", "$100000000", "x18", "18h"}) {
        EXPECT_EQ(errorOf(strToInt, text), message(text, "integer value"));
    }
}

TEST(StrToTime, ReadsHoursMinutesAndOptionalSeconds) {
    // 23:59:59 is kSecondsPerDay - 1 = 86399; blanks before and after the time are skipped.
    const std::pair<std::string_view, std::int32_t> cases[] = {
        {"12:27:00", 12 * 3600 + 27 * 60}, {"06:45", 6 * 3600 + 45 * 60},
        {"6:5", 6 * 3600 + 5 * 60},        {"0:0:0", 0},
        {"23:59:59", kSecondsPerDay - 1},  {"  06:45:10 ", 6 * 3600 + 45 * 60 + 10},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(strToTime(text), expected) << '"' << text << '"';
    }
}

TEST(StrToTime, ReadsTwelveHourTimesWithTheLocalesMarksOrAmPm) {
    const TimeMarkers markers{"vorm.", "nachm."};
    // 12 AM is hour 0 and 12 PM hour 12; marks compare without case, may stand before or after the
    // time and need no blank.
    const std::pair<std::string_view, std::int32_t> cases[] = {
        {"12:30 AM", 30 * 60},
        {"12:30 pm", 12 * 3600 + 30 * 60},
        {"1:05:09PM", 13 * 3600 + 5 * 60 + 9},
        {"11:59 am", 11 * 3600 + 59 * 60},
        {"PM 6:45", 18 * 3600 + 45 * 60},
        {" am06:45 ", 6 * 3600 + 45 * 60},
        {"06:45 nachm.", 18 * 3600 + 45 * 60},
        {"VORM. 12:00", 0},
        {"14:00", 14 * 3600},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(strToTime(text, markers), expected) << '"' << text << '"';
    }
    // Hour 0 or above 12 with a mark, two marks, a partial mark and a time without minutes are all
    // rejected.
    for (const std::string_view text :
         {"0:30 AM", "13:00 PM", "AM 6:45 PM", "6:45 AM AM", "6:45 A", "6 PM", "nachm. 14:00"}) {
        EXPECT_EQ(errorOf([&](std::string_view t) { return strToTime(t, markers); }, text),
                  message(text, "time"));
    }
    // A mark that begins with a digit is looked for even in front of a plain "hh:mm" time.
    const TimeMarkers digitMarks{"12", "13"};
    // "12" at the start is taken as the first mark, so 1:30 stays 5400 seconds.
    EXPECT_EQ(strToTime("12 1:30", digitMarks), 3600 + 30 * 60);
    EXPECT_EQ(strToTime("01:30:00", digitMarks), 3600 + 30 * 60);
    // With "12" as a mark, "12:30" is rejected rather than read as a plain time.
    EXPECT_EQ(errorOf([&](std::string_view t) { return strToTime(t, digitMarks); }, "12:30"),
              message("12:30", "time"));
    // An empty mark, as many locales have, marks nothing.
    EXPECT_EQ(errorOf(
                  [](std::string_view t) {
                      return strToTime(t, {"", ""});
                  },
                  "6:45 "),
              "(no error)");
}

TEST(StrToTime, RejectsEverythingElseNamingTheText) {
    EXPECT_EQ(errorOf(readTime, "2x:00:00"), "'2x:00:00' is not a valid time");
    // Hour 24, minutes or seconds of 60, a three-digit hour, a fourth part, fractions, signs and a
    // blank before the colon all fail.
    for (const std::string_view text :
         {"", "12", "12:", "12:00:", "6:45:", "24:00:00", "12:60", "12:00:60", "123:00",
          "12:00:00:00", "12:00:00.5", "@09:00", "3/06:45", "-1:00", "12 :00", "12:00 P"}) {
        EXPECT_EQ(errorOf(readTime, text), message(text, "time"));
    }
}

TEST(TimeToStr, WritesAnyNumberOfSecondsAsATimeOfDay) {
    // Any count wraps into one day: -3600 * 25 = -90000, plus 2 * 86400, gives 82800, that is
    // 23:00:00.
    const std::pair<std::int64_t, std::string_view> cases[] = {
        {0, "00:00:00"},
        {6 * 3600 + 31 * 60 + 59, "06:31:59"},
        {kSecondsPerDay - 1, "23:59:59"},
        {kSecondsPerDay, "00:00:00"},
        {kSecondsPerDay + 8 * 3600, "08:00:00"},
        {-1, "23:59:59"},
        {-3600 * 25, "23:00:00"},
    };
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(timeToStr(seconds).view(), expected) << seconds;
    }
}

TEST(ConversionError, TakesThePlaceItWasMetIn) {
    try {
        strToInt("We");
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        // Appends " (file, line N)" to the message of a new Error.
        const Error placed = e.at("FlightPlans.TXT", 12);
        EXPECT_STREQ(placed.what(), "'We' is not a valid integer value (FlightPlans.TXT, line 12)");
        EXPECT_STREQ(e.what(), "'We' is not a valid integer value");
    }
}

} // namespace
} // namespace quillby
