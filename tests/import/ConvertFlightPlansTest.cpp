/*
 * Tests the flight plan conversion command end to end in a temporary folder. The command reads the
 * aircraft table first, then asks a chooser for the plans file and imports it against the airport
 * table. It saves the result as the timetable, replacing an earlier file whose name differs only
 * in case. Every failure path (a cancelled choice, a missing aircraft table, an unreadable or
 * malformed plans file) must leave the folder as it was; expectNothingWritten checks this by file
 * list and by the earlier timetable's bytes. Further tests cover a file large enough to be split
 * among threads, how messages quote unreadable text, and a UTF-8 byte order mark.
 */
#include "import/ConvertFlightPlans.h"

#include "data/Schemas.h"
#include "data/TableFile.h"
#include "import/FlightPlanImport.h"
#include "import/TextLines.h"
#include "platform/Error.h"
#include "support/MessageOf.h"
#include "support/TempDir.h"
#include "support/TrafficTables.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillby {
namespace {

using test::TempDir;

// A working folder with the aircraft table, the flight plans of tests/data and an earlier
// timetable "Flight.cds" of one row.
class ConvertFlightPlans : public testing::Test {
protected:
    // The earlier timetable is saved as "Flight.cds" while the command writes "flight.cds". A
    // folder that still lists a single "Flight.cds" afterwards shows the file was replaced, not
    // joined by a second one.
    ConvertFlightPlans() {
        writeTableFile(test::aircraftFixture(), m_dir / "aircraft.cds");
        m_dir.write("FlightPlans.TXT",
                    test::readFile(test::fixture("flightplans/FlightPlans.TXT")));
        m_earlier = test::writeEarlierTimetable(m_dir / "Flight.cds");
    }

    // The aircraft name is joined to the folder as given, so a test can pass a differently cased
    // name or a missing file.
    std::optional<FlightPlanConversion> convert(const std::filesystem::path& aircraft,
                                                const FlightPlanFileChooser& chooseFile) {
        return convertFlightPlans({m_dir.path() / aircraft, m_dir / "flight.cds"}, &m_airports, 0,
                                  chooseFile, m_progress);
    }

    // Returns a chooser that counts its calls in m_chosen, letting a test show the file was never
    // asked for.
    FlightPlanFileChooser choose(std::string_view name) {
        return [this, path = m_dir / name] {
            ++m_chosen;
            return std::optional(path);
        };
    }

    // The folder holds what it held before the command: nothing new, the timetable unchanged.
    void expectNothingWritten() {
        EXPECT_EQ(test::filesIn(m_dir.path()),
                  (std::vector<std::string>{"Flight.cds", "FlightPlans.TXT", "aircraft.cds"}));
        EXPECT_EQ(test::readFile(m_dir / "Flight.cds"), m_earlier);
    }

    TempDir m_dir;
    std::string m_earlier;
    Table m_airports = test::airportFixture();
    NoProgress m_progress;
    int m_chosen = 0;
};

// The aircraft table is named "Aircraft.CDS" to show it is found whatever its case. The fixture's
// six lines give 15 rows of 12 fields.
TEST_F(ConvertFlightPlans, ReplacesTheTimetableWhateverTheCaseOfItsName) {
    const auto result = convert("Aircraft.CDS", choose("FlightPlans.TXT"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->input, m_dir / "FlightPlans.TXT");
    EXPECT_EQ(result->lines, 6u);
    EXPECT_EQ(result->rows, 15u);
    EXPECT_EQ(test::filesIn(m_dir.path()),
              (std::vector<std::string>{"Flight.cds", "FlightPlans.TXT", "aircraft.cds"}));
    const Table saved = readTableFile(m_dir / "Flight.cds");
    ASSERT_EQ(saved.rowCount(), 15u);
    EXPECT_EQ(saved.fields().size(), 12u);
    EXPECT_EQ(saved.text(0, 0), "LIRF");
    EXPECT_EQ(saved.text(14, 3), "Roma Fiumicino");
}

// A file large enough to be shared among the cores is saved as one thread imports it, and a line
// that fails late in it stops the command before anything is written.
TEST_F(ConvertFlightPlans, ALargeFileGivesTheTimetableOfOneThread) {
    // Repeating the fixture 2000 times makes the file large enough to be shared among threads. The
    // saved timetable must then equal, byte for byte, what a single-thread import of the same text
    // writes.
    const std::string plans = test::readFile(m_dir / "FlightPlans.TXT");
    std::string large;
    for (int i = 0; i < 2000; ++i) {
        large += plans;
    }
    m_dir.write("Large.TXT", large);
    const auto result = convert("aircraft.cds", choose("Large.TXT"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->rows, 2000u * 15u);
    NoProgress quiet;
    const Table oneThread = importFlightPlans(test::aircraftFixture(), &m_airports,
                                              TextLines(large), "Large.TXT", 0, quiet);
    writeTableFile(oneThread, m_dir / "one-thread.cds");
    EXPECT_EQ(test::readFile(m_dir / "Flight.cds"), test::readFile(m_dir / "one-thread.cds"));

    std::filesystem::remove(m_dir / "one-thread.cds");
    // The timetable just written becomes the one that must survive the failing run that follows.
    m_earlier = test::readFile(m_dir / "Flight.cds");
    m_dir.write("Large.TXT", large + "\r\n" + plans);
    EXPECT_EQ(test::messageOf([&] { convert("aircraft.cds", choose("Large.TXT")); }),
              "'' is not a valid integer value (Large.TXT, line 12001)");
    // Large.TXT is removed so the folder can be compared with its original three files.
    std::filesystem::remove(m_dir / "Large.TXT");
    expectNothingWritten();
}

TEST_F(ConvertFlightPlans, WritesNothingWhenCancelled) {
    EXPECT_FALSE(convert("aircraft.cds", [] { return std::optional<std::filesystem::path>(); }));
    expectNothingWritten();
}

TEST_F(ConvertFlightPlans, NeedsTheAircraftTableBeforeAskingForAFile) {
    std::string expected = "Cannot open file \"";
    expected += (m_dir / "missing.cds").string();
    expected += "\". The system cannot find the file specified.";
    EXPECT_EQ(test::messageOf([&] { convert("missing.cds", choose("FlightPlans.TXT")); }),
              expected);
    // The missing aircraft table stops the command before the chooser is called, so m_chosen stays
    // 0.
    EXPECT_EQ(m_chosen, 0);
    expectNothingWritten();
}

TEST_F(ConvertFlightPlans, KeepsTheTimetableWhenTheFlightPlansCannotBeRead) {
    std::string text = test::readFile(m_dir / "FlightPlans.TXT");
    text.insert(text.find('\n') + 1, "\r\n"); // a blank second line
    m_dir.write("Blank.TXT", text);
    // With FlightPlans.TXT removed, choosing it yields the cannot-open message instead.
    std::filesystem::remove(m_dir / "FlightPlans.TXT");
    const std::pair<std::string_view, std::string> cases[] = {
        {"Blank.TXT", "'' is not a valid integer value (Blank.TXT, line 2)"},
        {"FlightPlans.TXT", "Cannot open file \"" + (m_dir / "FlightPlans.TXT").string() +
                                "\". The system cannot find the file specified."},
    };
    for (const auto& [name, message] : cases) {
        EXPECT_EQ(test::messageOf([&] { convert("aircraft.cds", choose(name)); }), message) << name;
    }
    std::filesystem::remove(m_dir / "Blank.TXT");
    // An empty FlightPlans.TXT is written back only so the file list matches; expectNothingWritten
    // compares its name, not its content.
    m_dir.write("FlightPlans.TXT", "");
    expectNothingWritten();
}

// What a message quotes from the file is shown whole and readable: a NUL byte or another control
// character as "\xNN", a long text cut; a file saved as UTF-16 is named as such.
TEST_F(ConvertFlightPlans, NamesUnreadableTextReadably) {
    using namespace std::string_literals;
    // The legs follow a period field built in each case, so the period is the text each message
    // quotes.
    const std::string legs = ",x,0,06:15:00,08:05:00,1,1,AZ0123,EGLL,LIRF\r\n";
    // A NUL or tab is shown as \x00 or \x09, and a period of 100000 characters is cut to its first
    // 64 followed by "...". UTF-16 text is named as such whether it starts with either byte order
    // mark or has no mark but NUL bytes between its characters.
    const std::pair<std::string, std::string> cases[] = {
        {"AC#1,x,y,2\0Hr,z"s + legs, "'2\\x00' is not a valid integer value (Odd.TXT, line 1)"},
        {"AC#1,x,y,2\tHr,z"s + legs, "'2\\x09' is not a valid integer value (Odd.TXT, line 1)"},
        {"AC#1,x,y," + std::string(100000, '7') + "Hr,z" + legs,
         "'" + std::string(64, '7') + "...' is not a valid integer value (Odd.TXT, line 1)"},
        {"\xFF\xFE"
         "A\0C\0#\0"
         "1\0"s,
         "'Odd.TXT' is UTF-16 text; save it as ANSI (8-bit) text"},
        {"\xFE\xFF"
         "\0A\0C"s,
         "'Odd.TXT' is UTF-16 text; save it as ANSI (8-bit) text"},
        {"A\0C\0#\0"
         "1\0,\0"s,
         "'Odd.TXT' is UTF-16 text; save it as ANSI (8-bit) text"},
    };
    for (const auto& [text, message] : cases) {
        m_dir.write("Odd.TXT", text);
        EXPECT_EQ(test::messageOf([&] { convert("aircraft.cds", choose("Odd.TXT")); }), message);
    }
}

// An editor's UTF-8 byte order mark before the first line is not part of its aircraft number.
TEST_F(ConvertFlightPlans, SkipsAByteOrderMark) {
    const std::string text = test::readFile(m_dir / "FlightPlans.TXT");
    // The plain import first sets the timetable that the marked file must reproduce.
    convert("aircraft.cds", choose("FlightPlans.TXT"));
    const std::string plain = test::readFile(m_dir / "Flight.cds");
    m_dir.write("Marked.TXT", "\xEF\xBB\xBF" + text);
    const auto marked = convert("aircraft.cds", choose("Marked.TXT"));
    // The same line count shows the mark adds no line, and the equal bytes show it does not alter
    // the first aircraft number.
    EXPECT_EQ(marked->lines, TextLines(text).count());
    EXPECT_EQ(test::readFile(m_dir / "Flight.cds"), plain);
}

} // namespace
} // namespace quillby
