// quillby-cli traffic check|stats|convert, run as a user runs them on a traffic folder.
#include "cli/CommandLineHere.h"
#include "data/Schemas.h"
#include "data/TableFile.h"
#include "support/AircraftFolder.h"
#include "support/Json.h"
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

#ifndef _WIN32
#include <sys/stat.h>
#endif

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
    // The set given by its flight plans takes its Aircraft.TXT from beside it.
    const test::ProcessResult result = run({"check", "traffic/FlightPlans.TXT"});
    EXPECT_EQ(result.exitCode, 1);
    // What was left out first, then the warnings, each kind counted.
    EXPECT_EQ(result.out,
              "Flight plan lines skipped for a period or time not read: 1 "
              "(traffic/FlightPlans.TXT 1)\n"
              "traffic/FlightPlans.TXT:2: leg 1: '31:30:00': hour 31 is out of range (0 to 23); "
              "line skipped\n"
              "\n"
              "Airports without a position: 1 (traffic/FlightPlans.TXT 1)\n"
              "traffic/FlightPlans.TXT: the set has no airports file: its airports have no "
              "position, so fixed arrivals cannot be checked\n"
              "\n"
              "1 set in 2 files: 1 aircraft line, 0 airports, 1 leg occurrence\n"
              "Read 1 flight plan line; skipped 1 line that could not be read (1 flight plan, 0 "
              "aircraft or airport); 0 switched off (//#), 0 comment lines, 0 blank lines; "
              "1 warning\n"
              "Aircraft titles not checked: no simulator found (give --fs-path DIR)\n");
}

// One file of a set, given from its own folder, brings the set's other files.
TEST_F(TrafficCommand, ASetGivenByOneFileIsReadWithItsSiblings) {
    const test::ProcessResult result =
        runQuillbyCli({"traffic", "check", "--fs-path", "../sim", "FlightPlans_QA.txt"},
                      m_dir / "traffic", {"TZ=UTC0", "HOME", "WINEPREFIX"});
    EXPECT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(result.out,
              "1 set in 3 files: 1 aircraft line, 2 airports, 2 leg occurrences\n"
              "Read 1 flight plan line; no line skipped; 1 switched off (//#), 2 comment lines, "
              "0 blank lines; 0 warnings\n");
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
                          "AIRPORT,NAME,CITY,SUN,MON,TUE,WED,THU,FRI,SAT,WEEK\n"
                          "LIML,Milano Linate,Milan,2,4,2,2,2,2,2,16\n"
                          "LIRF,Rome Fiumicino,Rome,0,2,0,0,0,0,0,2\n"
                          "\n"
                          "# Legs in a week and aircraft per airline\n"
                          "AIRLINE,DESIGNATOR,LEGS_PER_WEEK,AIRCRAFT\n"
                          "Quillby Air,,9,2\n"
                          "\n"
                          "# Legs in a week and aircraft per aircraft title\n"
                          "TITLE,LEGS_PER_WEEK,AIRCRAFT\n"
                          "Boeing 737-400 Quillby,9,2\n"
                          "\n"
                          "# Legs per weekday (GMT)\n"
                          "WEEKDAY,LEGS\n"
                          "Sunday,1\n"
                          "Monday,3\n"
                          "Tuesday,1\n"
                          "Wednesday,1\n"
                          "Thursday,1\n"
                          "Friday,1\n"
                          "Saturday,1\n");
}

// A code is taken in any case; one that neither the traffic nor Quillby's airport list holds is
// an error naming the nearest codes, the traffic's before the list's.
TEST_F(TrafficCommand, AirportCodesInAnyCaseAndUnknownOnesNamingTheNearest) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string firstLineOrErr; // the start of the hours table's title, or the error
    };
    const Case cases[] = {
        {{"stats", "--airport", "liml", "--week", "2026-12-14", "traffic"},
         0,
         "Busiest hours at LIML Milano Linate in the 7 days from 2026-12-14"},
        {{"stats", "--airport", "lfpo", "--week", "2026-12-14", "traffic"},
         0,
         "Busiest hours at LFPO Paris Orly in the 7 days from 2026-12-14"},
        {{"stats", "--airport", "LIMQ", "traffic"},
         1,
         "quillby-cli: 'LIMQ' is not an airport of the traffic nor of Quillby's airport list; "
         "nearest: LIML, LFMQ, LIAQ, LILQ, LIMA\n"},
        {{"stats", "--airport", "NOWHERE", "traffic"},
         1,
         "quillby-cli: 'NOWHERE' is not an airport of the traffic nor of Quillby's airport list\n"},
        {{"board", "--zone", "gmt", "limq", "traffic"},
         1,
         "quillby-cli: 'limq' is not an airport of the traffic nor of Quillby's airport list; "
         "nearest: LIML, LFMQ, LIAQ, LILQ, LIMA\n"},
    };
    for (const Case& c : cases) {
        const test::ProcessResult result = run(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.firstLineOrErr << result.err;
        if (c.exitCode == 0) {
            EXPECT_NE(result.out.find("\n\n" + c.firstLineOrErr + ", "), std::string::npos)
                << result.out;
        } else {
            EXPECT_EQ(result.err, c.firstLineOrErr);
            EXPECT_EQ(result.out, "");
        }
    }
    // "liml" counts LIML's movements, as "LIML" does.
    EXPECT_EQ(run({"stats", "--airport", "liml", "--week", "2026-12-14", "traffic"}).out,
              run({"stats", "--airport", "LIML", "--week", "2026-12-14", "traffic"}).out);
}

// The rows of a table of `stats --format json` as "cell|cell" texts, each cell checked to be a
// number where its field is Integer and a string elsewhere.
std::vector<std::string> jsonRows(const test::JsonValue& table) {
    std::vector<std::string> rows;
    for (const test::JsonValue& row : table["rows"].array) {
        std::string text;
        for (std::size_t c = 0; c < row.array.size(); ++c) {
            const bool integer = table["fields"][c]["type"].string == "integer";
            const test::JsonValue& cell = row[c];
            EXPECT_EQ(cell.kind,
                      integer ? test::JsonValue::Kind::Number : test::JsonValue::Kind::String)
                << table["fields"][c]["name"].string;
            text += (c > 0 ? "|" : "") +
                    (integer ? std::to_string(static_cast<long>(cell.number)) : cell.string);
        }
        rows.push_back(text);
    }
    return rows;
}

// A title whose aircraft.cfg names no airline counts under "(no airline)", apart from an aircraft
// that its set's aircraft file lacks; in JSON the counts are numbers.
TEST_F(TrafficCommand, StatsNameTheAirlinelessAndPrintNumbersInJson) {
    test::writeAircraftFolder(m_dir / "sim/aircraft/c172", {{"Cessna Skyhawk Private"}});
    m_dir.write("traffic/FlightPlans_GA.txt",
                "AC#1,N172QB,100%,WEEK,VFR,2/09:00,2/10:00,30,F,1,LIRF\r\n"
                "AC#2,N172QC,100%,WEEK,VFR,3/09:00,3/10:00,30,F,2,LIRF\r\n");
    m_dir.write("traffic/Aircraft_GA.txt", "AC#1,110,\"Cessna Skyhawk Private\"\r\n");
    const test::ProcessResult result =
        run({"stats", "--fs-path", "sim", "--format", "json", "--airport", "lirf", "--week",
             "2026-12-14", "traffic"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const test::JsonValue stats = test::parseJson(result.out);
    EXPECT_EQ(jsonRows(stats["airports"]),
              (std::vector<std::string>{"LIML|Milano Linate|Milan|2|4|2|2|2|2|2|16",
                                        "LIRF|Rome Fiumicino|Rome|0|2|2|2|0|0|0|6"}));
    EXPECT_EQ(jsonRows(stats["airlines"]),
              (std::vector<std::string>{"Quillby Air||9|2", "(no airline)||1|1",
                                        "(unknown airline)||1|1"}));
    EXPECT_EQ(jsonRows(stats["titles"]),
              (std::vector<std::string>{"Boeing 737-400 Quillby|9|2",
                                        "(aircraft not in its set's aircraft file)|1|1",
                                        "Cessna Skyhawk Private|1|1"}));
    EXPECT_EQ(jsonRows(stats["weekdays"]).at(2), "Tuesday|2");
    // In Rome's winter time, an hour ahead of GMT (the Windows build knows GMT only).
#ifdef _WIN32
    const std::vector<std::string> hours = {"09:00|2|0|2", "10:00|0|2|2", "08:00|1|0|1",
                                            "11:00|0|1|1"};
#else
    const std::vector<std::string> hours = {"10:00|2|0|2", "11:00|0|2|2", "09:00|1|0|1",
                                            "12:00|0|1|1"};
#endif
    EXPECT_EQ(jsonRows(stats["hours"]), hours);
}

// A remembered folder on a drive that is not plugged in, and one that cannot be read, are told
// with the other problems; every command works on the folders that are there.
TEST_F(TrafficCommand, EveryCommandReadsTheFoldersThatAreThereAndTellsTheOthers) {
#ifdef _WIN32
    GTEST_SKIP() << "a folder that cannot be read is made of a POSIX link that loops";
#endif
    fs::create_directory_symlink(m_dir / "loop", m_dir / "loop");
    const std::string told = "usb/traffic: no such folder or file; not read\n"
                             "loop: it is a link that loops; not read\n";
    const auto withFolders = [](std::vector<std::string> args) {
        args.insert(args.end(), {"usb/traffic", "traffic", "loop"});
        return args;
    };

    const test::ProcessResult check = run(withFolders({"check", "--fs-path", "sim"}));
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out,
              "Folders and files not read: 2 (usb/traffic 1, loop 1)\n" + told +
                  "\n2 sets in 5 files: 2 aircraft lines, 2 airports, 3 leg occurrences\n"
                  "Read 2 flight plan lines; skipped 0 lines that could not be read (0 "
                  "flight plan, 0 aircraft or airport) and 2 folders or files; 1 "
                  "switched off (//#), 2 comment lines, 0 blank lines; 0 warnings\n");

    // stats and board print what they print of the folder alone, and tell the others.
    const std::vector<std::string> sameOutput[] = {
        {"stats", "--fs-path", "sim", "--format", "csv"},
        {"board", "--fs-path", "sim", "--at", "2026-12-14 09:00", "LIML"},
    };
    for (const std::vector<std::string>& args : sameOutput) {
        std::vector<std::string> alone = args;
        alone.push_back("traffic");
        const test::ProcessResult expected = run(alone);
        ASSERT_EQ(expected.exitCode, 0) << expected.err;
        const test::ProcessResult result = run(withFolders(args));
        EXPECT_EQ(result.exitCode, 0) << args[0];
        EXPECT_EQ(result.err, told + expected.err) << args[0];
        EXPECT_EQ(result.out, expected.out) << args[0];
    }

    const test::ProcessResult convert = run(withFolders({"convert", "--fs-path", "sim"}));
    EXPECT_EQ(convert.exitCode, 0);
    EXPECT_EQ(convert.err, told);
    EXPECT_NE(convert.out.find("(0 flight plan, 0 aircraft or airport) and 2 folders or files;"),
              std::string::npos)
        << convert.out;
    EXPECT_EQ(readTableFile(m_dir / "flight.cds").rowCount(), 3U);

    const test::ProcessResult strict =
        run(withFolders({"convert", "--strict", "--fs-path", "sim", "--output", "strict.cds"}));
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_EQ(strict.err, "usb/traffic: no such folder or file; not read\n"
                          "quillby-cli: stopped at a folder or file that cannot be read "
                          "(--strict); strict.cds is not written\n");
    EXPECT_FALSE(fs::exists(m_dir / "strict.cds"));
}

// With no folder there at all, check reports it and the others have nothing to work on.
TEST_F(TrafficCommand, NoFolderThereIsReportedByCheckAndAnErrorForTheOthers) {
    const test::ProcessResult check = run({"check", "--fs-path", "sim", "usb/traffic"});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, "Folders and files not read: 1 (usb/traffic 1)\n"
                         "usb/traffic: no such folder or file; not read\n"
                         "\n"
                         "0 sets in 0 files: 0 aircraft lines, 0 airports, 0 leg occurrences\n"
                         "Read 0 flight plan lines; skipped 0 lines that could not be read (0 "
                         "flight plan, 0 aircraft or airport) and 1 folder or file; 0 switched "
                         "off (//#), 0 comment lines, 0 blank lines; 0 warnings\n");
    const std::vector<std::string> others[] = {
        {"stats", "usb/traffic"},
        {"convert", "usb/traffic"},
        {"board", "--zone", "gmt", "LIML", "usb/traffic"},
    };
    for (const std::vector<std::string>& args : others) {
        const test::ProcessResult result = run(args);
        EXPECT_EQ(result.exitCode, 1) << args[0];
        EXPECT_EQ(result.err, "usb/traffic: no such folder or file; not read\n"
                              "quillby-cli: No traffic folder or file given could be read\n")
            << args[0];
        EXPECT_EQ(result.out, "") << args[0];
    }
    EXPECT_FALSE(fs::exists(m_dir / "flight.cds"));
}

TEST_F(TrafficCommand, AFolderWithoutTrafficFilesOrAWrongSimulatorIsAnError) {
    fs::create_directories(m_dir / "empty");
    const test::ProcessResult empty = run({"check", "empty"});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.err, "quillby-cli: No traffic files found: their names should be "
                         "FlightPlans*.txt, Aircraft*.txt or Airports*.txt, or FlightGear's "
                         "*.xml\n");
#ifndef _WIN32
    // A folder of files that are none is told file by file, not as a folder without any.
    fs::create_directories(m_dir / "odd");
    ASSERT_EQ(::mkfifo((m_dir / "odd/FlightPlans_P.txt").c_str(), 0600), 0);
    const test::ProcessResult odd = run({"check", "odd"});
    EXPECT_EQ(odd.exitCode, 1);
    EXPECT_EQ(odd.out.substr(0, odd.out.find("\n\n")),
              "Folders and files not read: 1 (odd/FlightPlans_P.txt 1)\n"
              "odd/FlightPlans_P.txt: it is not a regular file (a named pipe, a device or a "
              "socket); not read");
#endif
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
         "quillby-cli traffic board: --at must be a date and time \"YYYY-MM-DD HH:MM\" from 1970 "
         "to 9999, not '2026-02-30 10:00'"},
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
    // A moment is read in exactly one form: anything looser is wrong use, not a guess.
    for (const char* at :
         {"-001-01-01 00:00", "+026-01-01 00:00", " 2026-12-14 8:50", "2026-1-14  08:50",
          "2026-12-14 +1:00", "1969-12-31 23:59", "2026-12-14 08:50 ", "2026-12-14_08:50"}) {
        const test::ProcessResult result = run({"board", "--at", at, "LIRF", "traffic"});
        EXPECT_EQ(result.exitCode, 2) << at;
        EXPECT_NE(result.err.find("--at must be a date and time"), std::string::npos) << at;
    }
    // The T of ISO 8601 is the blank's equal, and the last minute of the range shows the
    // flights of the day after it on their own date.
    const test::ProcessResult iso = run({"board", "--zone", "gmt", "--format", "csv", "--at",
                                         "9999-12-31T23:59", "LIML", "traffic"});
    EXPECT_EQ(iso.exitCode, 0) << iso.err;
    EXPECT_NE(iso.out.find(",10000-01-01,"), std::string::npos) << iso.out;
    EXPECT_EQ(iso.out.find("0000-01-01,"), iso.out.find("10000-01-01,") + 1) << iso.out;

    // The group alone is wrong use too, answered with its commands.
    const test::ProcessResult group = run({});
    EXPECT_EQ(group.exitCode, 2);
    EXPECT_EQ(group.out, "");
    for (const char* command :
         {"traffic check ", "traffic stats ", "traffic convert ", "traffic board "}) {
        EXPECT_NE(group.err.find(command), std::string::npos) << group.err;
    }
}

} // namespace
} // namespace quillby
