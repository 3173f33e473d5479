// Values of the types other programs store in table files, read from small files of our own
// making (tests/data/tables) and from tables of cases, so that every clone tests them.
#include "data/CdsValueText.h"
#include "data/CdsXmlReader.h"
#include "data/TableFile.h"
#include "support/MessageOf.h"
#include "support/TableTexts.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace quillby {
namespace {

using test::columnTexts;

// One row with a value of every type, one row with none.
TEST(TypedValues, ReadsAValueOfEveryTypeFromABinaryFile) {
    const Table t = readTableFile(test::fixture("tables/types.cds"));
    struct Expected {
        const char* field;
        FieldType type;
        std::string text;
    };
    const Expected expected[] = {
        {"I4", FieldType::Integer, "-5"},
        {"U2", FieldType::Integer, "7"},
        {"B", FieldType::Boolean, "True"},
        {"F8", FieldType::Float, "8.5"},
        {"F10", FieldType::Float, "8"}, // an 80-bit float
        {"S", FieldType::Float, "0.25"},
        {"D", FieldType::Date, "2000-01-01"},
        {"T", FieldType::Time, "01:02:03.004"},
        {"TS", FieldType::DateTime, "1999-09-03 01:02:03.004"},
        {"W", FieldType::WideString, "M\xFCnchen \x80"}, // UTF-16 kept as Windows-1252
        {"M", FieldType::Memo, "memo text"},
        {"BL", FieldType::Blob, "0001fe"},
        {"BCD", FieldType::Other, std::string(68, '0')}, // a type of no meaning to us, as hex
        {"FIX", FieldType::String, "ABC"},
    };
    ASSERT_EQ(t.fieldCount(), std::size(expected));
    ASSERT_EQ(t.rowCount(), 2u);
    for (std::size_t f = 0; f < t.fieldCount(); ++f) {
        SCOPED_TRACE(expected[f].field);
        EXPECT_EQ(t.fields()[f].name, expected[f].field);
        EXPECT_EQ(t.fields()[f].type, expected[f].type);
        EXPECT_EQ(t.value(0, f), std::optional<std::string_view>(expected[f].text));
        EXPECT_EQ(t.value(1, f), std::nullopt) << "a field without a value stays empty";
    }
}

// The file holds four versions of rows: one changed (its newer version stands in its place),
// one deleted, one inserted. Its XML twin reads alike.
TEST(TypedValues, ShowsTheRowsOfAChangeLoggedFileAsItsProgramShowedThem) {
    const Table binary = readTableFile(test::fixture("tables/changelog.cds"));
    EXPECT_EQ(columnTexts(binary, "N"), (std::vector<std::string>{"10", "4"}));
    const Table xml = readCdsXml(
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/>"
        "</FIELDS><PARAMS CHANGE_LOG=\"3 1 8 2 0 2 4 0 4\"/></METADATA><ROWDATA>"
        "<ROW RowState=\"1\" N=\"1\"/><ROW RowState=\"2\" N=\"2\"/><ROW RowState=\"8\" N=\"10\"/>"
        "<ROW RowState=\"4\" N=\"4\"/></ROWDATA></DATAPACKET>",
        "changelog.xml");
    EXPECT_EQ(columnTexts(xml, "N"), columnTexts(binary, "N"));
}

// Ten bytes, little-endian: 64 bits of mantissa with its integer bit, then sign and exponent.
std::string extended(std::uint64_t mantissa, std::uint16_t signExponent) {
    std::string bytes;
    for (int i = 0; i < 8; ++i) {
        bytes += static_cast<char>((mantissa >> (8 * i)) & 0xFF);
    }
    bytes += static_cast<char>(signExponent & 0xFF);
    bytes += static_cast<char>(signExponent >> 8);
    return bytes;
}

TEST(TypedValues, ReadsEightyBitFloats) {
    constexpr std::uint64_t kOne = 0x8000000000000000u; // the integer bit alone
    struct Case {
        std::uint64_t mantissa;
        std::uint16_t signExponent;
        double value;
    };
    const Case cases[] = {
        {0, 0, 0.0},
        {kOne, 0x3FFF, 1.0},
        {kOne, 0x4002, 8.0},
        {kOne, 0x3FFE, 0.5},
        {0xA000000000000000u, 0xC000, -2.5},
        {0xC000000000000000u, 0x400D, 24576.0},
        {kOne, 0x7FFF, std::numeric_limits<double>::infinity()},
        {kOne, 0xFFFF, -std::numeric_limits<double>::infinity()},
        {kOne, 0x3FFF - 1074, std::ldexp(1.0, -1074)}, // the smallest double there is
        {kOne, 0x3FFF - 1100, 0.0},                    // too small for a double
        {kOne, 0x3FFF + 1100, std::numeric_limits<double>::infinity()}, // too large
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cds::extendedToDouble(extended(c.mantissa, c.signExponent)), c.value)
            << std::hex << c.mantissa << " " << c.signExponent;
    }
    EXPECT_TRUE(std::isnan(cds::extendedToDouble(extended(0xC000000000000000u, 0x7FFF))));
    EXPECT_EQ(cds::formatFloat(cds::extendedToDouble(extended(0xA000000000000000u, 0xC000))),
              "-2.5");
}

TEST(TypedValues, CountsDaysFromTheFirstOfJanuaryOfTheYearOne) {
    struct Case {
        int year;
        unsigned month, day;
        std::int64_t number;
        const char* text;
    };
    const Case cases[] = {
        {1, 1, 1, 1, "0001-01-01"},
        {1, 12, 31, 365, "0001-12-31"},
        {4, 3, 1, 1156, "0004-03-01"},      // after the first leap day
        {1900, 3, 1, 693655, "1900-03-01"}, // 1900 has no 29 February
        {1970, 1, 1, 719163, "1970-01-01"},
        {2000, 1, 1, 730120, "2000-01-01"},
        {2000, 2, 29, 730179, "2000-02-29"}, // 2000 has one
        {2000, 3, 1, 730180, "2000-03-01"},
        {2024, 12, 31, 739251, "2024-12-31"},
        {9999, 12, 31, 3652059, "9999-12-31"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cds::dayNumberOf(c.year, c.month, c.day), c.number) << c.text;
        EXPECT_EQ(cds::formatDate(c.number), c.text);
    }
}

TEST(TypedValues, WritesTimesAndTimestamps) {
    const std::pair<std::int64_t, const char*> times[] = {
        {0, "00:00:00"},
        {3723004, "01:02:03.004"},
        {45296000, "12:34:56"},
        {86399999, "23:59:59.999"},
    };
    for (const auto& [ms, text] : times) {
        EXPECT_EQ(cds::formatTime(ms), text);
    }
    const double day = 86400000.0;
    EXPECT_EQ(cds::formatTimestamp(730120 * day), "2000-01-01 00:00:00");
    EXPECT_EQ(cds::formatTimestamp(730120 * day + 3723004), "2000-01-01 01:02:03.004");
}

// A file may hold any 32-bit day number or time and any timestamp: far from the usual dates they
// read as the calendar, carried on without end, gives them, and timestamps too far off for any
// calendar read as the number they are.
TEST(TypedValues, WritesDatesAndTimesFarOutsideTheUsualRange) {
    const std::pair<std::int64_t, const char*> dates[] = {
        {0, "0000-12-31"},
        {-1, "0000-12-30"},
        {-365, "0000-01-01"},
        {-366, "-001-12-31"}, // the year before the year 0
        {59, "0001-02-28"},
        {60, "0001-03-01"},
        {-146097, "-400-12-31"},
        {146097, "0400-12-31"},
        {292195, "0801-01-01"},
        {3652060, "10000-01-01"},
        {2147483647, "5879611-07-11"},
        {-2147483648, "-5879610-06-22"},
        {1000000000, "2737908-01-04"},
        {-1000000000, "-2737907-12-28"},
    };
    for (const auto& [number, text] : dates) {
        EXPECT_EQ(cds::formatDate(number), text) << number;
    }
    const std::pair<std::int64_t, const char*> times[] = {
        {-1, "-00:00:00.001"},      {-3723004, "-01:02:03.004"},   {86400000, "24:00:00"},
        {86400001, "24:00:00.001"}, {2147483647, "596:31:23.647"}, {-2147483648, "-596:31:23.648"},
    };
    for (const auto& [ms, text] : times) {
        EXPECT_EQ(cds::formatTime(ms), text) << ms;
    }
    const double day = 86400000.0;
    const std::pair<double, const char*> timestamps[] = {
        {0, "0000-12-31 00:00:00"},
        {-1, "0000-12-30 23:59:59.999"},
        {0.5, "0000-12-31 00:00:00.001"},
        {-366 * day, "-001-12-31 00:00:00"},
        {1e17, "3168874-11-06 09:46:40"},
        {-1e17, "-3168873-02-24 14:13:20"},
        {1.0000000001e17, "1.0000000001e+17"},
        {2147483647 * day, "185542587100800000"},
        {-2147483648 * day, "-185542587187200000"},
        {730120 * day + 0.49, "2000-01-01 00:00:00"},
        {std::numeric_limits<double>::infinity(), "INF"},
        // A fraction of a millisecond before midnight rounds to the next day's midnight.
        {-0.4, "0000-12-31 00:00:00"},
        {86399999.5, "0001-01-01 00:00:00"},
        {730120 * day - 0.3, "2000-01-01 00:00:00"},
        {730120 * day - 0.6, "1999-12-31 23:59:59.999"},
    };
    for (const auto& [value, text] : timestamps) {
        EXPECT_EQ(cds::formatTimestamp(value), text) << value;
    }
    struct Civil {
        int year;
        unsigned month, day;
        std::int64_t number;
    };
    const Civil civil[] = {
        {0, 1, 1, -365},
        {0, 2, 29, -306},
        {-1, 12, 31, -366},
        {-400, 3, 1, -146402},
        {400, 2, 29, 145791},
        {10000, 1, 1, 3652060},
        {2147483647, 12, 31, 784352295939},
        {-2147483647 - 1, 1, 1, -784352296670},
    };
    for (const Civil& c : civil) {
        EXPECT_EQ(cds::dayNumberOf(c.year, c.month, c.day), c.number) << c.year;
    }
}

// Dates, times and blobs as XML writes them: dates as YYYYMMDD, blobs in base64.
TEST(TypedValues, ReadsDatesAndBase64FromXml) {
    const auto read = [](std::string_view type, std::string_view value) {
        const std::string xml = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname="
                                "\"V\" fieldtype=\"" +
                                std::string(type) + "\"/></FIELDS></METADATA><ROWDATA><ROW V=\"" +
                                std::string(value) + "\"/></ROWDATA></DATAPACKET>";
        std::string text;
        const std::string message =
            test::messageOf([&] { text = readCdsXml(xml, "v.xml").text(0, 0); });
        return message == test::kNoError ? text : message;
    };
    struct Case {
        const char* type;
        const char* value;
        const char* read; // the value's text, or the message
    };
    const Case cases[] = {
        {"date", "20000101", "2000-01-01"},
        {"date", "20000229", "2000-02-29"},
        {"date", "00000101", "0000-01-01"},
        {"date", "00000229", "0000-02-29"}, // the year 0 is a leap year
        {"date", "99991231", "9999-12-31"},
        {"date", "20000100",
         "'v.xml' is damaged: '20000100' is not a valid value of the field 'V' (line 1)"},
        {"dateTime", "00010101T00:00:00", "0001-01-01 00:00:00"},
        {"date", "19000229",
         "'v.xml' is damaged: '19000229' is not a valid value of the field "
         "'V' (line 1)"},
        {"date", "20001301",
         "'v.xml' is damaged: '20001301' is not a valid value of the field "
         "'V' (line 1)"},
        {"dateTime", "19990903T01:02:03004", "1999-09-03 01:02:03.004"},
        {"dateTime", "19990903", "1999-09-03 00:00:00"},
        {"time", "01:02:03004", "01:02:03.004"},
        {"bin.hex", "AAH+", "0001fe"},
        {"bin.hex", "AAE=", "0001"},
        {"bin.hex", "AA==", "00"},
        {"bin.hex", "", ""},
        {"bin.hex", "/w==", "ff"},
        {"bin.hex", "AA\r\nH+", "0001fe"}, // lines broken as base64 writers break them
        {"bin.hex", "AA*+",
         "'v.xml' is damaged: 'AA*+' is not a valid value of the field 'V' "
         "(line 1)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.type, c.value), c.read) << c.type << " " << c.value;
    }
}

} // namespace
} // namespace quillby
