// quillby-cli traffic check|stats|convert, run as a user runs them on a traffic folder.
#include "cli/CommandLineHere.h"
#include "data/Schemas.h"
#include "data/TableFile.h"
#include "support/AircraftFolder.h"
#include "support/Process.h"
#include "support/QuillbyCli.h"
#include "support/TableTexts.h"
#include "support/TempDir.h"
#include "support/TrafficTables.h"
#include "support/WinePrefix.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillby {
namespace {

namespace fs = std::filesystem;
using test::runQuillbyCli;

// A simulator with one aircraft.cfg and a traffic folder of two sets: the plain one and "_QA",
// written as the packages write them.
class TrafficCommand : public testing::Test {
protected:
    TrafficCommand() {
        test::writeAircraftFolder(m_dir / "sim/aircraft/b737",
                                  {{"Boeing 737-400 Quillby", "Quillby Air"}});
        fs::create_directories(m_dir / "traffic");
        m_dir.write("traffic/FlightPlans.TXT",
                    "AC#1,I-ABCD,100%,24Hr,IFR,06:00:00,07:30:00,330,F,100,LIML\r\n");
        m_dir.write("traffic/Aircraft.TXT", "AC#1,430,\"Boeing 737-400 Quillby\"\r\n");
        m_dir.write("traffic/FlightPlans_QA.txt",
                    "//FSXDAYS=TRUE\r\n"
                    "// Quillby Air weekly\r\n"
                    "//#AC#2,I-OFF,100%,WEEK,IFR,0/06:00,@0/07:00,330,F,1,LIRF\r\n"
                    "AC#1,I-QAAA,100%,WEEK,IFR,0/08:00,@0/08:45,330,F,QA1,LIML,"
                    "0/10:30,@0/11:15,330,F,QA2,LIRF\r\n");
        m_dir.write("traffic/aircraft_qa.TXT", "AC#1,430,\"Boeing 737-400 Quillby\"\r\n");
        m_dir.write("traffic/Airports_QA.txt", "LIRF,N41* 48.01',E12* 14.33',15\r\n"
                                               "LIML,N45* 26.71',E9* 16.61',353\r\n");
        writeTableFile(test::airportFixture(), m_dir / "Airport.cds");
    }

    test::ProcessResult run(std::vector<std::string> args, std::string zone = "TZ=UTC0") {
        args.insert(args.begin(), "traffic");
        return runQuillbyCli(args, m_dir.path(), {std::move(zone), "HOME", "WINEPREFIX"});
    }

    // A plain set (no airports file) whose second line cannot be read, flying to an airport that
    // Quillby's airport list does not have either.
    void addBadLine() {
        m_dir.write("traffic/FlightPlans.TXT",
                    "AC#1,I-ABCD,100%,24Hr,IFR,06:00:00,07:30:00,330,F,100,ZQZQ\r\n"
                    "AC#1,I-BAD,100%,24Hr,IFR,06:00:00,31:30:00,330,F,101,ZQZQ\r\n");
    }

    test::TempDir m_dir;
};

TEST_F(TrafficCommand, CheckReadsEverySetAndSaysWhatItRead) {
#ifdef _WIN32
    GTEST_SKIP() << "the expected texts name files as Linux writes them ('/', the case asked for)";
#endif
    const test::ProcessResult result = run({"check", "--fs-path", "sim", "traffic"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The plain set has no airports file: its LIML is placed by Quillby's own airport list.
    EXPECT_EQ(result.out,
              "2 sets in 5 files: 2 aircraft lines, 2 airports, 3 leg occurrences\n"
              "Read 2 flight plan lines; no line skipped; 1 switched off (//#), 2 comment lines, "
              "0 blank lines; 0 warnings\n");
}

TEST_F(TrafficCommand, CheckFailsWhenALineIsSkippedAndTellsWithoutASimulator) {
    addBadLine();
    const test::ProcessResult result = run({"check", "traffic/FlightPlans.TXT"});
    EXPECT_EQ(result.exitCode, 1);
    // What was left out first, then the warnings, each kind counted.
    EXPECT_EQ(result.out,
              "Flight plan lines skipped for a period or time not read: 1 "
              "(traffic/FlightPlans.TXT 1)\n"
              "traffic/FlightPlans.TXT:2: leg 1: '31:30:00': hour 31 is out of range (0 to 23); "
              "line skipped\n"
              "\n"
              "Aircraft numbers without an aircraft line: 1 (traffic/FlightPlans.TXT 1)\n"
              "traffic/FlightPlans.TXT:1: AC#1 has no line in the set's aircraft file (the set "
              "has none)\n"
              "\n"
              "Airports without a position: 1 (traffic/FlightPlans.TXT 1)\n"
              "traffic/FlightPlans.TXT: the set has no airports file: its airports have no "
              "position, so fixed arrivals cannot be checked\n"
              "\n"
              "1 set in 1 file: 0 aircraft lines, 0 airports, 1 leg occurrence\n"
              "Read 1 flight plan line; skipped 1 line that could not be read (1 flight plan, 0 "
              "aircraft or airport); 0 switched off (//#), 0 comment lines, 0 blank lines; "
              "2 warnings\n"
              "Aircraft titles not checked: no simulator found (give --fs-path DIR)\n");
}

TEST_F(TrafficCommand, AnAirportMissingFromTheSetsAirportsFileIsPlacedByQuillbysList) {
#ifdef _WIN32
    GTEST_SKIP() << "the expected texts name files as Linux writes them ('/', the case asked for)";
#endif
    m_dir.write("traffic/Airports_QA.txt", "LIRF,N41* 48.01',E12* 14.33',15\r\n");
    m_dir.write("traffic/FlightPlans_QA.txt",
                "AC#1,I-QAAA,100%,WEEK,IFR,0/08:00,@0/08:45,330,F,QA1,LIML,"
                "0/10:30,@0/11:15,330,F,QA2,ZQZQ\r\n");
    const test::ProcessResult result = run({"check", "--fs-path", "sim", "traffic"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("traffic/FlightPlans_QA.txt:1: airport ZQZQ has no position in "
                              "Airports_QA.txt nor in Quillby's airport list\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("LIML"), std::string::npos) << result.out;
}

TEST_F(TrafficCommand, ConvertWritesTheClassicTableOfEverySetInSuffixOrder) {
    // One hour ahead of GMT with daylight-saving time: local time is GMT + 2 all year.
    const test::ProcessResult result =
        run({"convert", "--fs-path", "sim", "--output", "timetable.cds", "traffic"},
            "TZ=CET-1CEST,M3.5.0,M10.5.0/3");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("Wrote 3 rows to timetable.cds in "), std::string::npos)
        << result.out;
    // The plain set first; Sunday counted from Monday (0) is Monday (1).
    EXPECT_EQ(test::rowTexts(readTableFile(m_dir / "timetable.cds")),
              (std::vector<std::string>{
                  "LIML|Milano Linate|LIML|Milano Linate|Quillby Air|100|08:00|09:30||"
                  "0123456|0123456||",
                  "LIRF|Roma Fiumicino|LIML|Milano Linate|Quillby Air|QA1|10:00|10:45||1|1||",
                  "LIML|Milano Linate|LIRF|Roma Fiumicino|Quillby Air|QA2|12:30|13:15||1|1||",
              }));
}

TEST_F(TrafficCommand, StrictConvertStopsAtTheFirstUnreadableLineAndWritesNothing) {
#ifdef _WIN32
    GTEST_SKIP() << "the expected texts name files as Linux writes them ('/', the case asked for)";
#endif
    addBadLine();
    const test::ProcessResult result = run({"convert", "--strict", "--fs-path", "sim", "traffic"});
    EXPECT_EQ(result.exitCode, 1);
    // What comes before the first unreadable line is told too.
    EXPECT_EQ(result.err, "traffic/FlightPlans.TXT: the set has no airports file: its airports "
                          "have no position, so fixed arrivals cannot be checked\n"
                          "traffic/FlightPlans.TXT:2: leg 1: '31:30:00': hour 31 is out of "
                          "range (0 to 23); line skipped\n"
                          "quillby-cli: stopped at the first line that cannot be read "
                          "(--strict); flight.cds is not written\n");
    EXPECT_FALSE(fs::exists(m_dir / "flight.cds"));

    // Without --strict the line is skipped and the rest written.
    const test::ProcessResult lenient = run({"convert", "--fs-path", "sim", "traffic"});
    EXPECT_EQ(lenient.exitCode, 0) << lenient.err;
    EXPECT_EQ(readTableFile(m_dir / "flight.cds").rowCount(), 3U);
}

TEST_F(TrafficCommand, StatsCountTheMovementsOfAWeek) {
    const test::ProcessResult result =
        run({"stats", "--fs-path", "sim", "--format", "csv", "traffic"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "# Movements per airport and weekday (GMT)\n"
                          "AIRPORT,SUN,MON,TUE,WED,THU,FRI,SAT,WEEK\n"
                          "LIML,2,4,2,2,2,2,2,16\n"
                          "LIRF,0,2,0,0,0,0,0,2\n"
                          "\n"
                          "# Legs per airline in a week\n"
                          "AIRLINE,LEGS_PER_WEEK\n"
                          "Quillby Air,9\n"
                          "\n"
                          "# Legs per aircraft title in a week\n"
                          "TITLE,LEGS_PER_WEEK\n"
                          "Boeing 737-400 Quillby,9\n");
}

TEST_F(TrafficCommand, AFolderWithoutTrafficFilesOrAWrongSimulatorIsAnError) {
    fs::create_directories(m_dir / "empty");
    const test::ProcessResult empty = run({"check", "empty"});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.err, "quillby-cli: No traffic files found: their names should be "
                         "FlightPlans*.txt, Aircraft*.txt or Airports*.txt\n");
    const test::ProcessResult wrong = run({"check", "--fs-path", "traffic", "traffic"});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.err, "quillby-cli: The simulator folder \"traffic\" has no aircraft folder\n");
}

// Without --fs-path the simulator is the one the Wine prefix names; one whose aircraft folder
// cannot be found is no simulator, rather than one in which every title is missing.
TEST_F(TrafficCommand, FindsTheSimulatorThroughWineWhenItHasAnAircraftFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build reads the registry of Windows, not a prefix's";
#endif
    const fs::path prefix = test::makeWinePrefix(m_dir / "prefix");
    fs::create_directories(prefix / "drive_c");
    fs::create_directory_symlink(m_dir / "sim", prefix / "drive_c/FS2002");
    fs::create_directories(prefix / "drive_c/Empty");
    // The same command with the simulator's folder given, in this process too.
    const test::ProcessResult given = test::runCommandLineHere(
        {"traffic", "check", "--fs-path", "sim", "traffic"}, m_dir.path(), {});
    ASSERT_EQ(given.exitCode, 0) << given.err;
    const std::pair<const char*, std::string> cases[] = {
        {"C:\\\\fs2002", given.out},
        {"C:\\\\Empty",
         given.out + "Aircraft titles not checked: no simulator found (give --fs-path DIR)\n"},
    };
    for (const auto& [exePath, out] : cases) {
        m_dir.write("prefix/system.reg", test::registryWithExePath(exePath));
        const test::ProcessResult result = test::runCommandLineHere(
            {"traffic", "check", "traffic"}, m_dir.path(), {.winePrefix = prefix.string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, out);
    }
}

TEST_F(TrafficCommand, WrongUseExitsWithTwoAndTheUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string firstLine;
    };
    const Case cases[] = {
        {{"check"}, "quillby-cli traffic check: no traffic folder or file given"},
        {{"board"}, "quillby-cli traffic board: no airport given"},
        {{"board", "LIRF"}, "quillby-cli traffic board: no traffic folder or file given"},
        {{"board", "--zone", "utc", "LIRF", "traffic"},
         "quillby-cli traffic board: --zone must be airport or gmt, not 'utc'"},
        {{"board", "--at", "2026-02-30 10:00", "LIRF", "traffic"},
         "quillby-cli traffic board: --at must be a date and time \"YYYY-MM-DD HH:MM\", not "
         "'2026-02-30 10:00'"},
        {{"board", "--hours", "-1", "LIRF", "traffic"},
         "quillby-cli traffic board: --hours must be a whole number from 0 to 672, not '-1'"},
        {{"check", "--bogus", "traffic"}, "quillby-cli traffic check: unknown option '--bogus'"},
        {{"check", "--fsx-days", "--fs9-days", "traffic"},
         "quillby-cli traffic check: --fsx-days and --fs9-days cannot be given together"},
        {{"stats", "--format", "xml", "traffic"},
         "quillby-cli traffic stats: unknown format 'xml' (text, csv or json)"},
        {{"convert", "--output"}, "quillby-cli traffic convert: --output needs a value"},
    };
    for (const Case& c : cases) {
        const test::ProcessResult result = run(c.args);
        EXPECT_EQ(result.exitCode, 2) << c.firstLine;
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.firstLine);
        EXPECT_NE(result.err.find("usage: quillby-cli "), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
    // The group alone lists its commands.
    const test::ProcessResult group = run({});
    EXPECT_EQ(group.exitCode, 0);
    for (const char* command :
         {"traffic check ", "traffic stats ", "traffic convert ", "traffic board "}) {
        EXPECT_NE(group.out.find(command), std::string::npos) << group.out;
    }
}

} // namespace
} // namespace quillby
