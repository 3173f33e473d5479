// Our INI reader and writer against the profile functions of Windows (GetPrivateProfileStringA,
// WritePrivateProfileStringA) on the same files: where they differ, Windows is right.
#include "support/TempDir.h"
#include "text/IniFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace quillby {
namespace {

// Both readers return this default for an absent entry, so an absent entry compares equal only
// when both sides miss it.
constexpr const char* kMissing = "<missing>";

// A lookup case holds the file's bytes plus the section and key to read; "what" names the case in
// SCOPED_TRACE.
struct Lookup {
    const char* what;
    std::string text;
    const char* section;
    const char* key;
};

// Each case in a file of its own: the profile functions keep recently read files in a cache.
class ProfileFileTest : public testing::Test {
protected:
    // Each call writes a new file (case0.ini, case1.ini and so on), so the profile cache never
    // answers from an earlier case's text.
    std::filesystem::path file(const std::string& text) {
        return m_dir.write("case" + std::to_string(m_files++) + ".ini", text);
    }

    static std::string windowsRead(const std::filesystem::path& path, const char* section,
                                   const char* key) {
        char buffer[512];
        // GetPrivateProfileStringA copies the value, or kMissing when the section or key is
        // absent, null-terminated and cut to fit the buffer. It returns the count copied without
        // the null, so the string takes exactly n bytes.
        const DWORD n = GetPrivateProfileStringA(section, key, kMissing, buffer, sizeof buffer,
                                                 path.string().c_str());
        return std::string(buffer, n);
    }

    test::TempDir m_dir;
    int m_files = 0;
};

// Cases of layout: blanks, tabs, quotes, comments, case, duplicates, missing parts, line ends and
// bytes above 127. No expected value is written down; whatever Windows returns is the expected
// result.
const std::vector<Lookup> kLookups = {
    {"plain", "[Airport]\r\ndefault=LIRF\r\n", "Airport", "default"},
    {"blanks around the value", "[Airport]\r\ndefault=  LIRF  \r\n", "Airport", "default"},
    {"tabs around the value", "[Airport]\r\ndefault=\tLIRF\t\r\n", "Airport", "default"},
    {"blanks around the key", "[Airport]\r\n  default  =LIRF\r\n", "Airport", "default"},
    {"blanks around the section", "[Airport]\r\n[ Airport ]\r\n", "Airport", "default"},
    {"blanks inside the brackets", "[ Airport ]\r\ndefault=LIRF\r\n", "Airport", "default"},
    {"blanks before the bracket", "  [Airport]\r\ndefault=LIRF\r\n", "Airport", "default"},
    {"text after the bracket", "[Airport] old\r\ndefault=LIRF\r\n", "Airport", "default"},
    {"an unclosed bracket", "[Airport\r\ndefault=LIRF\r\n", "Airport", "default"},
    {"quotes", "[Airport]\r\ndefault=\"LIRF\"\r\n", "Airport", "default"},
    {"quotes and blanks", "[Airport]\r\ndefault= \" LIRF \" \r\n", "Airport", "default"},
    {"an opening quote only", "[Airport]\r\ndefault=\"LIRF\r\n", "Airport", "default"},
    {"a closing quote only", "[Airport]\r\ndefault=LIRF\"\r\n", "Airport", "default"},
    {"single quotes", "[Airport]\r\ndefault='LIRF'\r\n", "Airport", "default"},
    {"a single and a double quote", "[Airport]\r\ndefault='LIRF\"\r\n", "Airport", "default"},
    {"two pairs of quotes", "[Airport]\r\ndefault=\"\"LIRF\"\"\r\n", "Airport", "default"},
    {"a lone quote", "[Airport]\r\ndefault=\"\r\n", "Airport", "default"},
    {"an empty value", "[Airport]\r\ndefault=\r\n", "Airport", "default"},
    {"a comment after the value", "[Airport]\r\ndefault=LIRF ; home\r\n", "Airport", "default"},
    {"a commented key", "[Airport]\r\n;default=EGLL\r\ndefault=LIRF\r\n", "Airport", "default"},
    {"the section in capitals", "[AIRPORT]\r\nDEFAULT=LIRF\r\n", "airport", "Default"},
    {"a duplicate key", "[Airport]\r\ndefault=LIRF\r\ndefault=EGLL\r\n", "Airport", "default"},
    {"a duplicate section, key in the first",
     "[Airport]\r\ndefault=LIRF\r\n[Airport]\r\ndefault=EGLL\r\n", "Airport", "default"},
    {"a duplicate section, key in the second",
     "[Airport]\r\nother=1\r\n[Airport]\r\ndefault=EGLL\r\n", "Airport", "default"},
    {"a missing section", "[Other]\r\ndefault=LIRF\r\n", "Airport", "default"},
    {"a missing key", "[Airport]\r\nother=LIRF\r\n", "Airport", "default"},
    {"a key before any section", "default=LIRF\r\n[Airport]\r\n", "Airport", "default"},
    {"a line without =", "[Airport]\r\ndefault\r\n", "Airport", "default"},
    {"a line without = before the key", "[Airport]\r\nnote\r\ndefault=LIRF\r\n", "Airport",
     "default"},
    {"= in the value", "[Airport]\r\ndefault=a=b\r\n", "Airport", "default"},
    {"an empty key name", "[Airport]\r\n=LIRF\r\n", "Airport", ""},
    {"LF line ends", "[Airport]\ndefault=LIRF\n", "Airport", "default"},
    {"CR line ends", "[Airport]\rdefault=LIRF\r", "Airport", "default"},
    {"no line end at the end", "[Airport]\r\ndefault=LIRF", "Airport", "default"},
    {"an empty file", "", "Airport", "default"},
    {"Windows-1252 letters", "[A\xE9roport]\r\nd\xE9\x66\x61ut=Z\xFCrich\r\n", "A\xE9roport",
     "d\xE9\x66\x61ut"},
};

// Our parser reads the text in memory while Windows reads the same bytes from the file, and the
// two strings must be equal.
TEST_F(ProfileFileTest, ReadsAsTheProfileFunctionsRead) {
    for (const Lookup& c : kLookups) {
        SCOPED_TRACE(c.what);
        const auto path = file(c.text);
        EXPECT_EQ(IniFile::fromText(c.text).readString(c.section, c.key, kMissing),
                  windowsRead(path, c.section, c.key));
    }
}

// A write case holds the file's bytes before the write, plus the section, key and value written.
struct Write {
    const char* what;
    std::string text;
    const char* section;
    const char* key;
    const char* value;
};

// Cases cover replacing a value, including through a key written in other case, and adding a key
// to a section followed by another. They also cover adding a section, appending after a last line
// with no line end, meeting a duplicate section, and writing an empty value.
const std::vector<Write> kWrites = {
    {"a new file", "", "Airport", "default", "LIRF"},
    {"a key in place", "[Airport]\r\ndefault=EGLL\r\nother=1\r\n", "Airport", "default", "LIRF"},
    {"a key among blanks", "[Airport]\r\ndefault =  EGLL  \r\n", "Airport", "DEFAULT", "LIRF"},
    {"a quoted key", "[Airport]\r\ndefault=\"EGLL\"\r\n", "Airport", "default", "LIRF"},
    {"a missing key", "[Airport]\r\nother=1\r\n\r\n[Next]\r\nx=2\r\n", "Airport", "default",
     "LIRF"},
    {"a missing section", "[Other]\r\nx=1\r\n", "Airport", "default", "LIRF"},
    {"no line end at the end", "[Airport]\r\nother=1", "Airport", "default", "LIRF"},
    {"a duplicate section", "[Airport]\r\nother=1\r\n[Airport]\r\ndefault=EGLL\r\n", "Airport",
     "default", "LIRF"},
    {"an empty value", "[Airport]\r\ndefault=EGLL\r\n", "Airport", "default", ""},
};

// After the same write, both files read the same for every key either holds.
TEST_F(ProfileFileTest, WritesWhatTheProfileFunctionsReadBack) {
    // The bytes of the two files may differ. The test compares only what Windows reads back from
    // each, for all nine pairs of the three sections and three keys the cases use.
    for (const Write& c : kWrites) {
        SCOPED_TRACE(c.what);
        const auto windowsFile = file(c.text);
        ASSERT_TRUE(
            WritePrivateProfileStringA(c.section, c.key, c.value, windowsFile.string().c_str()));
        IniFile ours = IniFile::fromText(c.text);
        // Our writer edits the parsed text, and text() gives the bytes saved to a new file for
        // Windows to read.
        ours.writeString(c.section, c.key, c.value);
        const auto ourFile = file(ours.text());
        for (const char* section : {"Airport", "Other", "Next"}) {
            for (const char* key : {"default", "other", "x"}) {
                // On failure, both files' texts are printed to show where they part.
                EXPECT_EQ(windowsRead(ourFile, section, key),
                          windowsRead(windowsFile, section, key))
                    << section << "/" << key << "\nours:\n"
                    << ours.text() << "\nWindows:\n"
                    << test::readFile(windowsFile);
            }
        }
    }
}

} // namespace
} // namespace quillby
