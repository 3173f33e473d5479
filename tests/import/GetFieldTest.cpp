/*
 * Checks GetField and GetFields. GetField takes the nth comma-separated field of a line as a view.
 * The cases fix its rules: a field number below 1 counts as the first, and a number past the end
 * gives the last field. Only the last field, which has no comma after it, is cut to four
 * characters. With rest set, it returns everything from the field's start to the end of the line,
 * uncut. GetFields gathers the first six fields in one walk and must agree with GetField field by
 * field.
 */
#include "import/GetField.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace quillby {
namespace {

struct FieldCase {
    std::string_view line;
    int n;
    bool rest;
    std::string_view expected;
};

TEST(GetField, CutsFieldsAndRestsOutOfALine) {
    const FieldCase cases[] = {
        {"A,B,CDEFG", 1, false, "A"},
        {"A,B,CDEFG", 2, false, "B"},
        {"A,B,CDEFG", 3, false, "CDEF"}, // the last field is cut to four characters
        {"A,B,CDEFG", 5, false, "CDEF"}, // beyond the last field: the last again
        {"A,B,CDEFG", 2, true, "B,CDEFG"},
        {"A,B,CDEFG", 3, true, "CDEFG"},
        {"A,B,CDEFG", 9, true, "CDEFG"},
        {"A,B,CDEFG", 0, false, "A"},
        {"A,B,CDEFG", -3, true, "A,B,CDEFG"},
        {"A,,C", 2, false, ""},
        {" A , B", 2, false, " B"}, // nothing is trimmed
        {"A,B,", 3, false, ""},
        {"LIRFXYZ", 1, false, "LIRF"},
        {"LIRFXYZ", 7, false, "LIRF"},
        {"LIRFXYZ", 7, true, "LIRFXYZ"},
        {"AB", 1, false, "AB"},
        {"", 1, false, ""},
        {"", 4, false, ""},
        {"", 6, true, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetField(c.line, c.n, c.rest), c.expected)
            << '"' << c.line << "\" field " << c.n << (c.rest ? " with rest" : "");
    }
}

TEST(GetField, WalksAFlightPlanLineLegByLeg) {
    const std::string line = "AC#41,N10931,41%,12Hr,IFR,12:27:00,13:40:00,296,F,2027,EGLL,"
                             "19:27:00,20:35:00,289,F,2028,LIRF  ";
    EXPECT_EQ(GetField(line, 1), "AC#41");
    EXPECT_EQ(GetField(line, 4), "12Hr");

    // Field 6 with rest starts at the first leg's departure time, so that leg's fields count from
    // 1 again. Each leg spans six fields, so field 7 with rest steps to the start of the next leg.
    std::string_view remaining = GetField(line, 6, true);
    EXPECT_EQ(GetField(remaining, 1), "12:27:00");
    EXPECT_EQ(GetField(remaining, 2), "13:40:00");
    EXPECT_EQ(GetField(remaining, 5), "2027");
    EXPECT_EQ(GetField(remaining, 6), "EGLL");

    remaining = GetField(remaining, 7, true);
    EXPECT_EQ(GetField(remaining, 1), "19:27:00");
    EXPECT_EQ(GetField(remaining, 6), "LIRF") << "the last field loses what follows the code";
    EXPECT_EQ(GetField(remaining, 7, true), "LIRF  ");
}

TEST(GetField, FieldsFoundInOneWalkAreThoseCutOneByOne) {
    const std::string_view lines[] = {
        "",
        "AB",
        "LIRFXYZ",
        "A,B,CDEFG",
        "A,,C",
        ",,,",
        "A,B,",
        ",",
        " A , B",
        "12:27:00,13:40:00,296,F,2027,EGLL,19:27:00,20:35:00,289,F,2028,LIRF  ",
        "12:27:00,13:40:00,296,F,2027,EGLL",
        "1,2,3,4,5,6",
        "1,2,3,4,5,6,",
        "1,2,3,4,5,6,7",
        "1,2,3,4,5,6,7,8,9",
    };
    for (const std::string_view line : lines) {
        // Each line is walked once. The rest must equal field 7 with rest both in text and in
        // where its data points, so it is a view into the same line. The commas count stops at
        // six, as in ",,," giving 3 and "1,2,3,4,5,6,7,8,9" giving 6.
        const LeadingFields<6> found = GetFields<6>(line);
        for (int n = 1; n <= 6; ++n) {
            EXPECT_EQ(found.fields[static_cast<std::size_t>(n - 1)], GetField(line, n))
                << '"' << line << "\" field " << n;
        }
        EXPECT_EQ(found.rest, GetField(line, 7, true)) << '"' << line << '"';
        EXPECT_EQ(found.rest.data(), GetField(line, 7, true).data()) << '"' << line << '"';
        EXPECT_EQ(found.commas, std::min<std::size_t>(6, std::count(line.begin(), line.end(), ',')))
            << '"' << line << '"';
    }
}

} // namespace
} // namespace quillby
