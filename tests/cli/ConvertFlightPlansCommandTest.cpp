// quillby-cli convert-flightplans, run as a user runs it.
#include "cli/CommandLineHere.h"
#include "data/Schemas.h"
#include "data/TableFile.h"
#include "support/Process.h"
#include "support/QuillbyCli.h"
#include "support/TempDir.h"
#include "support/TrafficTables.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace quillby {
namespace {

using test::runQuillbyCli;
using test::TempDir;

// One hour ahead of GMT with daylight-saving time: local time is GMT + 2 all year.
const std::string kCentralEurope = "TZ=CET-1CEST,M3.5.0,M10.5.0/3";

// The summary line without its time, once the time is found in the form "in 0.02 s".
std::string summaryWithoutTime(const std::string& out) {
    // The last " in " is the one taken, so an earlier " in " inside a file name cannot cut the
    // line short. A summary with no time comes back whole, prefixed with "(no time) ", so the
    // comparison fails and shows the full output.
    const std::size_t in = out.rfind(" in ");
    if (in == std::string::npos) {
        return "(no time) " + out;
    }
    // Example: " in 0.02 s\n" becomes " in 9.9 s\n". The '.' is copied, then '0' adds a '9', and
    // '2' is dropped because the previous character is already '9'.
    std::string form; // the time with each run of digits as one "9"
    for (const char c : out.substr(in)) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit || form.empty() || form.back() != '9') {
            form += digit ? '9' : c;
        }
    }
    // Only the exact shape " in <digits>.<digits> s\n" passes; "in 12 s" or a missing newline
    // gives the marked output. The text returned ends just before " in ", so it has no newline.
    return form == " in 9.9 s\n" ? out.substr(0, in) : "(no time) " + out;
}

// A working folder as the program leaves it: the tables, the flight plans of tests/data and an
// earlier timetable, with names in the case other programs gave them.
class ConvertFlightPlansCommand : public testing::Test {
protected:
    // The files get mixed-case names, so the tests that ask for "flightplans.txt" or "flight.cds"
    // show that names are matched whatever their case.
    ConvertFlightPlansCommand() {
        writeTableFile(test::aircraftFixture(), m_dir / "Aircraft.cds");
        writeTableFile(test::airportFixture(), m_dir / "AIRPORT.CDS");
        m_dir.write("FlightPlans.TXT",
                    test::readFile(test::fixture("flightplans/FlightPlans.TXT")));
        // The earlier timetable's bytes are kept so each test can check whether Flight.cds was
        // left exactly as it was.
        m_earlier = test::writeEarlierTimetable(m_dir / "Flight.cds");
    }

    // The command name is put first, and the run starts in the working folder. The default zone,
    // UTC, gives the fixture's times unchanged.
    test::ProcessResult run(std::vector<std::string> args, std::string zone = "TZ=UTC0") {
        args.insert(args.begin(), "convert-flightplans");
        return runQuillbyCli(args, m_dir.path(), {std::move(zone)});
    }

    // The column is found by name on each call, and the text is copied into a std::string.
    std::string field(const Table& table, RowIndex row, std::string_view name) {
        return std::string(table.text(row, table.fieldIndex(name)));
    }

    TempDir m_dir;
    std::string m_earlier;
};

TEST_F(ConvertFlightPlansCommand, ConvertsIntoTheTimetableOfTheWorkingFolderInLocalTime) {
    // The input is asked for in lower case: the summary names it as it is on disk,
    // "FlightPlans.TXT", and the timetable by its default name "flight.cds".
    const auto result = run({"flightplans.txt"}, kCentralEurope);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(summaryWithoutTime(result.out),
              "Converted 6 lines of FlightPlans.TXT into 15 rows of flight.cds");
    // No new file appears, so the lower-case output name resolved to the existing Flight.cds and
    // replaced it in place.
    EXPECT_EQ(
        test::filesIn(m_dir.path()),
        (std::vector<std::string>{"AIRPORT.CDS", "Aircraft.cds", "Flight.cds", "FlightPlans.TXT"}));
    const Table table = readTableFile(m_dir / "Flight.cds");
    ASSERT_EQ(table.rowCount(), 15u);
    using namespace flightTable;
    EXPECT_EQ(field(table, 0, kDepApt), "Roma Fiumicino");
    EXPECT_EQ(field(table, 0, kAirline), "Alitalia");
    // The same first row reads 06:15 when run in UTC, as the options test shows, so the local zone
    // moved it two hours forward.
    EXPECT_EQ(field(table, 0, kTimeDep), "08:15");
    EXPECT_EQ(field(table, 0, kTimeArr), "10:05");
    // Row 6 arrives shortly after local midnight; its arrival scheduling value is checked together
    // with that time.
    EXPECT_EQ(field(table, 6, kTimeArr), "02:25");
    EXPECT_EQ(field(table, 6, kSchedulingArr), "6");
}

// Started in a folder without an airport list, the command works on the tables of Quillby's data
// folder, as the window does, and says so.
TEST_F(ConvertFlightPlansCommand, WorksInTheWindowsDataFolderWhenTheCurrentOneHasNoAirportList) {
#ifdef _WIN32
    // GTEST_SKIP leaves the test at once, so the symbolic link below is never tried.
    GTEST_SKIP() << "Windows programs do not make symbolic links";
#endif
    TempDir other;
    // The data home's "quillby" folder is a link to the working folder, while the run starts in an
    // empty folder beside it.
    std::filesystem::create_directory_symlink(m_dir.path(), other / "quillby");
    std::filesystem::create_directories(other / "elsewhere");
    const auto result =
        test::runCommandLineHere({"convert-flightplans", (m_dir / "FlightPlans.TXT").string()},
                                 other / "elsewhere", {.xdgDataHome = other.path().string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The message names the folder by its link path, not by the folder the link points to.
    EXPECT_EQ(result.err, "quillby-cli: using the tables in " + (other / "quillby").string() +
                              " (the current folder holds no Airport.cds)\n");
    EXPECT_EQ(readTableFile(m_dir / "Flight.cds").rowCount(), 15u);
    // Nothing is written in the folder the command was started in.
    EXPECT_TRUE(std::filesystem::is_empty(other / "elsewhere"));
}

TEST_F(ConvertFlightPlansCommand, TakesTheTablesAndTheOutputFromOptions) {
    // With the default names gone, the tables can only be found through the options.
    std::filesystem::rename(m_dir / "Aircraft.cds", m_dir / "fleet.cds");
    std::filesystem::rename(m_dir / "AIRPORT.CDS", m_dir / "world.cds");
    const auto result = run({"--aircraft", "fleet.cds", "--airports=world.cds", "--output",
                             "timetable.cds", "FlightPlans.TXT"});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(summaryWithoutTime(result.out),
              "Converted 6 lines of FlightPlans.TXT into 15 rows of timetable.cds");
    // With --output given, the default timetable is left byte for byte as it was.
    EXPECT_EQ(test::readFile(m_dir / "Flight.cds"), m_earlier);
    const Table table = readTableFile(m_dir / "timetable.cds");
    ASSERT_EQ(table.rowCount(), 15u);
    EXPECT_EQ(field(table, 0, flightTable::kTimeDep), "06:15");
    EXPECT_EQ(field(table, 0, flightTable::kDestApt), "London Heathrow");
}

TEST_F(ConvertFlightPlansCommand, ReportsWhatStopsItAndKeepsTheTimetable) {
    // Blank.TXT fails on its empty second line. NoLeg.TXT has only the first line, which the final
    // run converts without airport names.
    m_dir.write("Blank.TXT", "AC#4,N4,1%,24Hr,IFR,LIRF\r\n\r\n");
    m_dir.write("NoLeg.TXT", "AC#4,N4,1%,24Hr,IFR,LIRF\r\n");
    const std::string noAirports = "quillby-cli: warning: Cannot open file \"none.cds\". The "
                                   "system cannot find the file specified. Airport names cannot "
                                   "be looked up.\n";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    // A failing input ends with status 1; a missing file argument is wrong use and ends with 2.
    // With a missing airport table, the warning is printed before the error.
    const Case cases[] = {
        {{"Blank.TXT"}, 1, "quillby-cli: '' is not a valid integer value (Blank.TXT, line 2)\n"},
        {{"--aircraft", "fleet.cds", "FlightPlans.TXT"},
         1,
         "quillby-cli: Cannot open file \"fleet.cds\". The system cannot find the file "
         "specified.\n"},
        {{"Missing.TXT"},
         1,
         "quillby-cli: Cannot open file \"Missing.TXT\". The system cannot find the file "
         "specified.\n"},
        {{"--airports", "none.cds", "FlightPlans.TXT"},
         1,
         noAirports + "quillby-cli: Cannot look up airport names: the airport table is not open "
                      "(FlightPlans.TXT, line 1)\n"},
        {{}, 2, "quillby-cli convert-flightplans: no FLIGHTPLANS_TXT given\n"},
    };
    for (const Case& c : cases) {
        const auto result = run(c.args);
        SCOPED_TRACE(result.err);
        EXPECT_EQ(result.exitCode, c.exitCode);
        // Only the expected start is compared, since more lines may follow it.
        EXPECT_EQ(result.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(test::readFile(m_dir / "Flight.cds"), m_earlier);
    }
    // The failed runs leave no extra file behind in the folder.
    EXPECT_EQ(test::filesIn(m_dir.path()),
              (std::vector<std::string>{"AIRPORT.CDS", "Aircraft.cds", "Blank.TXT", "Flight.cds",
                                        "FlightPlans.TXT", "NoLeg.TXT"}));

    // Without airport names, lines that store no leg still convert.
    const auto result = run({"--airports", "none.cds", "NoLeg.TXT"});
    // A missing airport table is only a warning here: status 0 and nothing else on standard error.
    EXPECT_EQ(result.err, noAirports);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(summaryWithoutTime(result.out),
              "Converted 1 line of NoLeg.TXT into 0 rows of flight.cds");
    // One line that stores no leg gives zero rows, and Flight.cds is replaced by an empty table.
    EXPECT_EQ(readTableFile(m_dir / "Flight.cds").rowCount(), 0u);
}

} // namespace
} // namespace quillby
