/*
 * Tests readFltsimTitles, which reads profile-style text of [fltsim.N] sections and collects each
 * title with its airline. It runs a table of cases under each of three line ends. Each case is
 * read twice, with the last line unterminated and with a trailing line end, and both reads must
 * give the same titles. The cases pin down how section and key names are matched, how quotes,
 * comments, repeats and gaps are treated, and that eight-bit bytes pass through unchanged.
 */
#include "import/FltsimTitles.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillby {
namespace {

struct TitlesCase {
    // Passed to SCOPED_TRACE, so a failure names the rule its case checks.
    const char* why;
    std::vector<std::string> lines;
    // Compared as a whole with EXPECT_EQ and built from {title, airline} pairs, where the text "0"
    // appears for a section that gave no airline.
    FltsimTitles expected;
};

// Joins the lines with `lineEnd`, the last one without, as an editor may leave it.
std::string textOf(const std::vector<std::string>& lines, const std::string& lineEnd) {
    // For {"a", "b"} and "\r\n" this gives "a\r\nb", with nothing after the last line.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size()) {
            text += lineEnd;
        }
    }
    return text;
}

// The parameter is the line end, so every case runs under CR LF, LF and CR.
class FltsimTitlesRead : public testing::TestWithParam<std::string> {};

TEST_P(FltsimTitlesRead, FollowsTheProfileRules) {
    // A title "0", a missing title or a gap in the numbering ends the list and drops the sections
    // after it. "[fltsim.01]" does not count as section 1, and a number too large to reach is
    // ignored.
    const std::vector<TitlesCase> cases = {
        {"quotes: one pair of the same kind goes, blanks inside stay",
         {"[fltsim.0]", "title = \"  Quoted \" ", "atc_airline='KLM'", "[fltsim.1]",
          "title='Mixed\"", "atc_airline=\"\"", "[fltsim.2]", "title=\"", "atc_airline='"},
         {{"  Quoted ", "KLM"}, {"'Mixed\"", ""}, {"\"", "'"}}},
        {"names compare without case and without their blanks",
         {"[ FLTSIM.0 ]", "\tTITLE\t=A", " Atc_Airline = AAL ", "[FltSim.1]", "Title=B"},
         {{"A", "AAL"}, {"B", "0"}}},
        {"the first section and the first key of a name count",
         {"[fltsim.0]", "title=First", "title=Second", "atc_airline=ONE", "atc_airline=TWO",
          "[fltsim.0]", "title=Repeated", "[fltsim.1]", "title=Next", "[fltsim.1]",
          "atc_airline=FROM REPEAT"},
         {{"First", "ONE"}, {"Next", "0"}}},
        {"comments and lines without '=' are skipped; a comment after a value is value",
         {"; [fltsim.0]", "title=Before", "[fltsim.0]", "; title=Comment", "// note",
          "title=T ; livery", "", "atc_airline=A // x", "[fltsim.1] trailing", "title=U"},
         {{"T ; livery", "A // x"}, {"U", "0"}}},
        {"keys before the first section belong to none",
         {"title=Loose", "atc_airline=LOOSE", "[fltsim.0]", "title=Kept"},
         {{"Kept", "0"}}},
        {"a title 0 or a gap ends the list; numbers are written plainly",
         {"[fltsim.0]", "title=A", "[fltsim.01]", "title=Padded", "[fltsim.1]", "title=B",
          "[fltsim.2]", "title=0", "[fltsim.3]", "title=Behind"},
         {{"A", "0"}, {"B", "0"}}},
        {"a missing title ends the list as the text 0 does",
         {"[fltsim.0]", "title=A", "[fltsim.1]", "atc_airline=X", "[fltsim.2]", "title=C"},
         {{"A", "0"}}},
        {"a title met twice keeps the airline of its lowest section; empty titles count",
         {"[fltsim.1]", "title=Same", "atc_airline=LATER", "[fltsim.0]", "title=Same",
          "atc_airline=LOWER", "[fltsim.2]", "title=", "atc_airline=EMPTY"},
         {{"Same", "LOWER"}, {"", "EMPTY"}}},
        {"an '=' in the value belongs to it; the name is what comes before the first",
         {"[fltsim.0]", "title=a=b", "atc_airline==X", "[fltsim.1]", "title x=no", "title=c"},
         {{"a=b", "=X"}, {"c", "0"}}},
        {"brackets: the name ends at the first ']', an unclosed one is no section",
         {"[fltsim.0]]", "title=A", "[fltsim.1", "title=NotASection", "[fltsim.1]x]", "title=B"},
         {{"A", "0"}, {"B", "0"}}},
        {"a number no scan can reach is no section to keep",
         {"[fltsim.0]", "title=A", "[fltsim.18446744073709551617]", "title=Far"},
         {{"A", "0"}}},
        {"no fltsim.0, no titles", {"[General]", "title=G", "[fltsim.1]", "title=H"}, {}},
        {"eight-bit bytes stay as they are",
         {"[fltsim.0]", "title=Caf\xE9 \xA0", "atc_airline=\xC9T\xC9"},
         {{"Caf\xE9 \xA0", "\xC9T\xC9"}}},
    };
    for (const TitlesCase& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string text = textOf(c.lines, GetParam());
        EXPECT_EQ(readFltsimTitles(text), c.expected);
        // One more line end after the last line must not add an empty line that changes the
        // result.
        EXPECT_EQ(readFltsimTitles(text + GetParam()), c.expected)
            << "with a line end after the last line";
    }
}

// Maps each line end to a readable test name, since the raw control characters cannot appear in
// one.
INSTANTIATE_TEST_SUITE_P(LineEnds, FltsimTitlesRead, testing::Values("\r\n", "\n", "\r"),
                         [](const testing::TestParamInfo<std::string>& lineEnd) {
                             return lineEnd.param == "\r\n" ? std::string("CRLF")
                                    : lineEnd.param == "\n" ? std::string("LF")
                                                            : std::string("CR");
                         });

} // namespace
} // namespace quillby
