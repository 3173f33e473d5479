/*
 * Checks splitLines and TextLines, which break text into line views at CR LF, a lone CR or a lone
 * LF, dropping the break itself. A break at the very end adds no empty line, so "a\n" is one line
 * and "\n" is one empty line. TextLines also counts its lines, can load a file whole and can be
 * moved; its views point into the text it owns. A file that cannot be opened raises Error with a
 * message in Windows wording.
 */
#include "import/TextLines.h"

#include "platform/Error.h"
#include "support/MessageOf.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillby {
namespace {

using Lines = std::vector<std::string_view>;

TEST(TextLines, EndsLinesAtCrLfLoneCrAndLoneLf) {
    const std::pair<std::string_view, Lines> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}}, // LF CR is two breaks, not one
        {"a\n\n", {"a", ""}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(splitLines(text), expected) << testing::PrintToString(std::string(text));
        // Both entry points must agree on every case: the vector from splitLines, the iterated
        // lines, and count().
        const TextLines lines(text);
        EXPECT_EQ(Lines(lines.begin(), lines.end()), expected)
            << testing::PrintToString(std::string(text));
        EXPECT_EQ(lines.count(), expected.size()) << testing::PrintToString(std::string(text));
    }
}

// The long lines put breaks well past the first search of a line. The lone CRs followed by text
// check that a CR without LF still ends a line and that the byte after it starts the next one.
TEST(TextLines, FindsBreaksInLinesLongerThanOneSearchAndAfterLoneCrs) {
    const std::string longA(600, 'a'), longB(1500, 'b');
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {longA + "\r" + longB + "\n" + "c", {longA, longB, "c"}},
        {longA + longB + "\r\n" + longA, {longA + longB, longA}},
        {longB + "\r\r\n\n\r", {longB, "", "", ""}},
        {"x\ry\rz\r" + longB, {"x", "y", "z", longB}},
        {std::string(511, 'a') + "\r\n", {std::string(511, 'a')}},
        {std::string(512, 'a') + "\r\nb", {std::string(512, 'a'), "b"}},
    };
    for (const auto& [text, expected] : cases) {
        const TextLines lines(text);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), expected);
        EXPECT_EQ(lines.count(), expected.size());
        EXPECT_EQ(splitLines(text).size(), expected.size());
    }
}

TEST(TextLines, KeepsBlanksAndEightBitBytes) {
    using namespace std::string_view_literals;
    // The sv literal keeps the embedded NUL, which a plain C string would stop at. Tabs, spaces
    // and bytes above 0x7F stay in the line untouched.
    const Lines lines = splitLines(" AC#1 ,\t\r\n\xE9t\xE9\0x\n"sv);
    EXPECT_EQ(lines, (Lines{" AC#1 ,\t", "\xE9t\xE9\0x"sv}));
}

TEST(TextLines, LoadsAFileWhole) {
    const test::TempDir dir;
    const auto path = dir.write("FlightPlans.TXT", "AC#1,x\r\nAC#2,y\r\n\r\nAC#3\r\n");
    TextLines loaded = TextLines::loadFromFile(path);
    // The loaded object is moved before use: its line views must still point into the text it now
    // owns.
    const TextLines lines = std::move(loaded);
    EXPECT_EQ(lines.count(), 4u);
    EXPECT_EQ(Lines(lines.begin(), lines.end()), (Lines{"AC#1,x", "AC#2,y", "", "AC#3"}));

    // A text short enough for a string's inner buffer must survive a move too.
    TextLines small("ab\ncd");
    const TextLines moved = std::move(small);
    EXPECT_EQ(Lines(moved.begin(), moved.end()), (Lines{"ab", "cd"}));
}

TEST(TextLines, ReportsAFileThatCannotBeOpened) {
    const test::TempDir dir;
    const auto missing = dir / "FlightPlans.TXT";
    // The message quotes the path and adds the system's Windows wording of the error. Opening a
    // folder as a file is also an Error.
    EXPECT_EQ(test::messageOf([&] { (void)TextLines::loadFromFile(missing); }),
              "Cannot open file \"" + missing.string() +
                  "\". The system cannot find the file specified.");
    EXPECT_THROW(TextLines::loadFromFile(dir.path()), Error);
}

} // namespace
} // namespace quillby
