/*
 * Tests IniFile on text. It covers reading keys from sections under the profile rules with
 * case-insensitive names, writing a key in place or adding the key and its section, and reading
 * sample aircraft configurations. The reading rules run once for each kind of line end, by joining
 * the same profile lines with CR LF, LF or CR. Each write is checked against the whole resulting
 * text, so a change to any line other than the written one shows up.
 */
#include "text/IniFile.h"

#include "support/Samples.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace quillby {
namespace {

// Lines joined with `lineEnd` after each line but the last.
std::string lines(std::initializer_list<const char*> parts, const std::string& lineEnd) {
    std::string text;
    for (const char* part : parts) {
        if (!text.empty()) {
            // The separator goes only between parts, so the last line has no line end, as the last
            // line of a file may lack one.
            text += lineEnd;
        }
        text += part;
    }
    return text;
}

// Each line tests one rule. The cases below read them back, and keys that must not be found read
// as the default ?.
const std::initializer_list<const char*> kProfile = {
    "title=before any section",
    "  [ Airport ]  ; the settings",
    "Default  =  LIRF  ",
    "\tquoted\t=\t\"  LIML \"\t",
    "comment = \"abc\" ; comment",
    "lone = \"",
    "empty quotes = \"\"",
    "single = ' LIRF '",
    "empty single = ''",
    "lone single = '",
    "mixed = 'LIRF\"",
    "mixed back = \"LIRF'",
    "inner = 'a' 'b'",
    "empty =",
    "two=a=b",
    "  spaced name  =x",
    "default = second key of the name",
    "a line without equals sign",
    "",
    "[fltsim.0]",
    "title=first",
    "[FLTSIM.0]",
    "title=repeated section",
    "atc_airline=only in the repeated section",
    "[[odd]]",
    "k=v",
    "[open",
    "after open=still in [odd",
    "[]",
    "k=nameless section",
};

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;
};

class IniFileRead : public testing::TestWithParam<std::string> {};

TEST_P(IniFileRead, FollowsTheProfileRulesWhateverTheLineEnds) {
    const IniFile ini = IniFile::fromText(lines(kProfile, GetParam()));
    // Quotes are stripped only when the first and last characters are the same quote, so 'a' 'b'
    // loses just its outer pair, and a trailing ; comment stays part of the value. The first
    // equals sign splits name from value, and where a key or section name appears twice the first
    // one wins, so the repeated FLTSIM.0 adds nothing.
    const ReadCase cases[] = {
        {"airport", "DEFAULT", "LIRF"},
        {"Airport", "quoted", "  LIML "},
        {"Airport", "comment", "\"abc\" ; comment"},
        {"Airport", "lone", "\""},
        {"Airport", "empty quotes", ""},
        {"Airport", "single", " LIRF "},
        {"Airport", "empty single", ""},
        {"Airport", "lone single", "'"},
        {"Airport", "mixed", "'LIRF\""},
        {"Airport", "mixed back", "\"LIRF'"},
        {"Airport", "inner", "a' 'b"},
        {"Airport", "empty", ""},
        {"Airport", "two", "a=b"},
        {"Airport", "spaced name", "x"},
        {"Airport", "title", "?"},
        {"Airport", "a line without equals sign", "?"},
        {"fltsim.0", "title", "first"},
        {"fltsim.0", "atc_airline", "?"},
        {"[odd", "k", "v"},
        {"[odd", "after open", "still in [odd"},
        {"", "k", "nameless section"},
        {"missing", "k", "?"},
    };
    for (const auto& c : cases) {
        // [[odd]] names the section [odd, ending at the first closing bracket. [open has no
        // closing bracket, so it is not a header and the key after it stays in [odd. A key before
        // any section belongs to no section.
        EXPECT_EQ(ini.readString(c.section, c.key, "?"), c.expected)
            << "[" << c.section << "] " << c.key;
    }
}

INSTANTIATE_TEST_SUITE_P(LineEnds, IniFileRead, testing::Values("\r\n", "\n", "\r"),
                         [](const auto& param) {
                             // GoogleTest names may hold only letters, digits and underscores, so
                             // each line end gets a readable name.
                             return param.param == "\r\n" ? "CrLf"
                                    : param.param == "\n" ? "Lf"
                                                          : "Cr";
                         });

TEST(IniFile, ReadsEightBitTextAsBytes) {
    const IniFile ini = IniFile::fromText("[fltsim.0]\r\ntitle=Caf\xE9 \x80\r\n");
    // Bytes above 127 come back unchanged; the text is not converted.
    EXPECT_EQ(ini.readString("FLTSIM.0", "Title", "0"), "Caf\xE9 \x80");
    // An IniFile with no text answers every read with the default.
    EXPECT_EQ(IniFile().readString("Airport", "default", ""), "");
}

TEST(IniFile, ReplacesTheTextAfterTheEqualsSignKeepingEveryOtherLine) {
    IniFile ini = IniFile::fromText("; settings\r\n[Airport]\r\n  Default  =  \"LIRF\" ; x  \r\n"
                                    "other=1\n[airport]\r\ndefault=second\r\n");
    // Only the text after the equals sign on the first matching line changes. The leading spaces
    // and the name as written stay, the quotes and comment go, and the second [airport] section is
    // left alone.
    ini.writeString("AIRPORT", "default", "EGLL");
    EXPECT_EQ(ini.text(), "; settings\r\n[Airport]\r\n  Default  =EGLL\r\n"
                          "other=1\n[airport]\r\ndefault=second\r\n");
    EXPECT_EQ(ini.readString("Airport", "default", ""), "EGLL");

    // Writing empty text keeps the key, which then reads as empty, not as the default.
    ini.writeString("airport", "DEFAULT", "");
    EXPECT_EQ(ini.text(), "; settings\r\n[Airport]\r\n  Default  =\r\n"
                          "other=1\n[airport]\r\ndefault=second\r\n");
    EXPECT_EQ(ini.readString("Airport", "default", "?"), "");
}

TEST(IniFile, AddsAMissingKeyAfterTheLastLineOfItsFirstSection) {
    IniFile ini = IniFile::fromText("[Airport]\nother=1\n; note\n\n\n[Next]\nk=v\n[AIRPORT]\n");
    // The key goes after the last non-blank line of the first section, so the comment stays with
    // it and the blank lines still separate it from [Next]. The later [AIRPORT] is not touched.
    ini.writeString("airport", "default", "LIRF");
    EXPECT_EQ(ini.text(), "[Airport]\nother=1\n; note\ndefault=LIRF\n\n\n[Next]\nk=v\n[AIRPORT]\n");

    IniFile atEnd = IniFile::fromText("[Next]\r\nk=v\r\n[Airport]");
    atEnd.writeString("Airport", "default", "LIRF");
    // A header with no line end first gets one, taken from the text's CR LF, before the new key
    // line.
    EXPECT_EQ(atEnd.text(), "[Next]\r\nk=v\r\n[Airport]\r\ndefault=LIRF\r\n");
    atEnd.writeString("Airport", "default", "EGLL");
    // The key exists now, so the second write replaces its value instead of adding another line.
    EXPECT_EQ(atEnd.readString("Airport", "default", ""), "EGLL");
}

TEST(IniFile, AddsAMissingSectionAtTheEndWithTheLineEndsOfTheText) {
    struct Case {
        std::string before;
        std::string after;
    };
    // When the text has no line end, as in the first two cases, CR LF is used. A text that does
    // not end in a line end gets one before the new header, and a key before any section does not
    // count as the section.
    const Case cases[] = {
        {"", "[Airport]\r\ndefault=\r\n"},
        {"; only a comment", "; only a comment\r\n[Airport]\r\ndefault=\r\n"},
        {"[Other]\nk=v", "[Other]\nk=v\n[Airport]\ndefault=\n"},
        {"[Other]\r\nk=v\r\n\r\n", "[Other]\r\nk=v\r\n\r\n[Airport]\r\ndefault=\r\n"},
        {"[Other]\rk=v\r", "[Other]\rk=v\r[Airport]\rdefault=\r"},
        {"k=before any section\n", "k=before any section\n[Airport]\ndefault=\n"},
    };
    for (const auto& c : cases) {
        IniFile ini = IniFile::fromText(c.before);
        ini.writeString("Airport", "default", "");
        EXPECT_EQ(ini.text(), c.after) << c.before;
        // The empty value reads back as empty, not as the default, even with the names spelled
        // differently.
        EXPECT_EQ(ini.readString("airport", "DEFAULT", "?"), "") << c.before;
    }
}

// The aircraft configuration reader's walk over fltsim.0, fltsim.1, ... until a title reads "0".
int countFltsimSections(const IniFile& ini) {
    int n = 0;
    // A missing section and a title of 0 both read as 0, so the count stops at the first gap in
    // the numbering.
    while (ini.readString("fltsim." + std::to_string(n), "title", "0") != "0") {
        ++n;
    }
    return n;
}

TEST(IniFile, ReadsRealAircraftConfigurations) {
    const auto folder = test::sample("fs/FS2002/aircraft");
    // Without the sample folder the test is skipped instead of failing.
    if (!folder) {
        GTEST_SKIP() << "no samples folder";
    }
    const auto load = [&](const char* name) {
        return IniFile::fromText(test::readFile(*folder / name));
    };

    const IniFile a320 = load("utl_a320/Aircraft.cfg");
    // Section names match without regard to case, so [Fltsim.0] and [fltsim.1] belong to one
    // numbering.
    EXPECT_EQ(countFltsimSections(a320), 115) << "[Fltsim.0] and [fltsim.1] are one numbering";
    EXPECT_EQ(a320.readString("fltsim.0", "title", "0"), "UTLive_320_Daedalus");
    EXPECT_EQ(a320.readString("fltsim.1", "atc_airline", "0"), "SICHUAN");
    EXPECT_EQ(a320.readString("fltsim.114", "title", "0"), "UTLive_320.VRD.VRD");

    const IniFile hampden = load("hp_hampden/aircraft.cfg");
    EXPECT_EQ(countFltsimSections(hampden), 1);
    EXPECT_EQ(hampden.readString("fltsim.0", "title", "0"), "Hampden");
    EXPECT_EQ(hampden.readString("fltsim.0", "atc_airline", "0"), "Air Force");
    // The key is present with empty text, so it reads as empty and not as the default 0.
    EXPECT_EQ(hampden.readString("fltsim.0", "atc_flight_number", "0"), "");

    const IniFile bae = load("bae146_200/aircraft.cfg");
    EXPECT_EQ(countFltsimSections(bae), 11);
    // Text after the closing quote means the quotes are kept, and the comment stays in the value.
    EXPECT_EQ(bae.readString("fltsim.0", "title", "0"),
              "\"Just Flight 146-200 DCX\" ; Variation name");
    // Backslashes are kept as written; no escapes are processed.
    EXPECT_EQ(bae.readString("fltsim.0", "panel", "0"), "\\..\\..\\JF_146_100\\panel");

    const IniFile e190 = load("surair_e190/aircraft.cfg");
    EXPECT_EQ(e190.readString("FltSim.0", "title", "0"), "Embraer 190 house");
    EXPECT_EQ(e190.readString("fltsim.0", "atc_airline", "0"), "Embraer");

    const IniFile pmdg = load("pmdg_777_300er/aircraft.cfg");
    EXPECT_EQ(countFltsimSections(pmdg), 3);
    EXPECT_EQ(pmdg.readString("fltsim.2", "atc_airline", "0"), "Garuda");
}

} // namespace
} // namespace quillby
