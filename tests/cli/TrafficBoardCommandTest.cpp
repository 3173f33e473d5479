// quillby-cli traffic board: an airport's departures or arrivals around a moment, with a fixed
// moment (--at) on the day the clocks go back in Rome, 25 October 2026 (01:00 GMT). Names and
// zones come from the tables shipped beside the program.
#include "support/AircraftFolder.h"
#include "support/Process.h"
#include "support/QuillbyCli.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillby {
namespace {

namespace fs = std::filesystem;

class TrafficBoardCommand : public testing::Test {
protected:
    TrafficBoardCommand() {
        test::writeAircraftFolder(m_dir / "sim/aircraft/b737",
                                  {{"Boeing 737-400 Quillby", "Quillby Air"}});
        fs::create_directories(m_dir / "traffic");
        // Times in GMT: 00:30 and 00:45 leave Fiumicino at 02:30 and 02:45 summer time; 03:10
        // and 06:00 arrive there at 04:10 and 07:00 winter time.
        m_dir.write("traffic/FlightPlans.txt",
                    "AC#1,I-BCDE,100%,24Hr,IFR,00:45,01:55,330,F,200,EGLL,04:00,06:00,330,F,201,"
                    "LIRF\r\n"
                    "AC#1,I-ABCD,100%,24Hr,IFR,00:30,01:40,330,F,100,LIML,02:00,03:10,330,F,101,"
                    "LIRF\r\n");
        m_dir.write("traffic/Aircraft.txt", "AC#1,430,\"Boeing 737-400 Quillby\"\r\n");
    }

    test::ProcessResult board(std::vector<std::string> args) {
        args.insert(args.begin(), {"traffic", "board", "--fs-path", "sim"});
        args.insert(args.end(), {"lirf", "traffic"}); // any case
        // The machine's own zone must not matter.
        return test::runQuillbyCli(args, m_dir.path(), {"TZ=America/Denver", "HOME", "WINEPREFIX"});
    }

    test::TempDir m_dir;
};

TEST_F(TrafficBoardCommand, LocalTimesFollowTheClockChangeAndATimeTwiceIsItsFirst) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build has no zone database: it knows GMT only";
#endif

    // 02:20 occurs twice; the first is 00:20 GMT, in summer time.
    const test::ProcessResult departures =
        board({"--at", "2026-10-25 02:20", "--hours", "1", "--format", "csv"});
    EXPECT_EQ(departures.exitCode, 0) << departures.err;
    EXPECT_EQ(departures.out,
              "time,time_gmt,date,flight,airline,airport,airport_name,aircraft,registration,"
              "status,designator,airline_name,city,remarks\n"
              "02:30,00:30,2026-10-25,100,Quillby Air,LIML,Milano Linate,Boeing 737-400 "
              "Quillby,I-ABCD,Boarding,,Quillby Air,MILAN LIN,\n"
              "02:45,00:45,2026-10-25,200,Quillby Air,EGLL,London Heathrow,Boeing 737-400 "
              "Quillby,I-BCDE,Boarding,,Quillby Air,LONDON LHR,\n");
    // The arrivals after the change are in winter time.
    const test::ProcessResult arrivals =
        board({"--at", "2026-10-25 02:20", "--hours", "5", "--arrivals", "--format", "csv"});
    EXPECT_EQ(arrivals.exitCode, 0) << arrivals.err;
    EXPECT_EQ(arrivals.out,
              "time,time_gmt,date,flight,airline,airport,airport_name,aircraft,registration,"
              "status,designator,airline_name,city,remarks\n"
              "04:10,03:10,2026-10-25,101,Quillby Air,LIML,Milano Linate,Boeing 737-400 "
              "Quillby,I-ABCD,Expected,,Quillby Air,MILAN LIN,\n");
}

TEST_F(TrafficBoardCommand, GmtAcrossMidnightWithClosedFlights) {
    // 00:40 GMT: 00:30 departed ten minutes ago and stays; with no minutes it has gone.
    const test::ProcessResult kept =
        board({"--zone", "gmt", "--at", "2026-10-25 00:40", "--hours", "24", "--format", "csv"});
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_EQ(kept.out,
              "time,time_gmt,date,flight,airline,airport,airport_name,aircraft,registration,"
              "status,designator,airline_name,city,remarks\n"
              "00:30,00:30,2026-10-25,100,Quillby Air,LIML,Milano Linate,Boeing 737-400 "
              "Quillby,I-ABCD,Departed,,Quillby Air,MILAN LIN,\n"
              "00:45,00:45,2026-10-25,200,Quillby Air,EGLL,London Heathrow,Boeing 737-400 "
              "Quillby,I-BCDE,Boarding,,Quillby Air,LONDON LHR,\n"
              "00:30,00:30,2026-10-26,100,Quillby Air,LIML,Milano Linate,Boeing 737-400 "
              "Quillby,I-ABCD,Scheduled,,Quillby Air,MILAN LIN,\n");
    const test::ProcessResult closed =
        board({"--zone", "gmt", "--at", "2026-10-25 00:40", "--closed-after", "0", "--hours", "1"});
    EXPECT_EQ(closed.exitCode, 0) << closed.err;
    EXPECT_EQ(closed.out.find("I-ABCD"), std::string::npos) << closed.out;
    EXPECT_NE(closed.out.find("I-BCDE"), std::string::npos) << closed.out;
}

TEST_F(TrafficBoardCommand, ATimeTheClocksSkipOrAnAirportWithoutZoneIsAnError) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build has no zone database: it knows GMT only";
#endif

    const test::ProcessResult skipped = board({"--at", "2026-03-29 02:30"});
    EXPECT_EQ(skipped.exitCode, 1);
    EXPECT_EQ(skipped.err, "quillby-cli: The time 2026-03-29 02:30 does not occur in "
                           "Europe/Rome: the clocks go forward over it\n");
    EXPECT_EQ(skipped.out, "");
    // An airport of the traffic that the zone table lacks.
    m_dir.write("traffic/FlightPlans_ZQ.txt",
                "AC#1,I-ZQZQ,100%,24Hr,IFR,09:00,10:00,330,F,300,ZQZQ\r\n");
    const test::ProcessResult unknown =
        test::runQuillbyCli({"traffic", "board", "--at", "2026-03-29 02:30", "zqzq", "traffic"},
                            m_dir.path(), {"TZ=UTC0", "HOME", "WINEPREFIX"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, "quillby-cli: No time zone is known for the airport ZQZQ; give "
                           "--zone gmt to show GMT\n");
}

// A board without rows says why in a sentence, on the board for people and on standard error
// beside the data for programs, as the classic board does.
TEST_F(TrafficBoardCommand, ABoardWithoutFlightsSaysSo) {
    struct Case {
        std::vector<std::string> args;
        std::string sentence;
    };
    const Case cases[] = {
        // An airport of the airport list that the traffic never flies to.
        {{"--zone", "gmt", "LFPO"}, "No departures from LFPO Paris Orly in the traffic read"},
        {{"--zone", "gmt", "--arrivals", "lfpo"},
         "No arrivals at LFPO Paris Orly in the traffic read"},
        // An airport of the traffic, outside its flights' times.
        {{"--zone", "gmt", "--at", "2026-10-25 12:00", "--hours", "2", "LIRF"},
         "No departures from LIRF Rome Fiumicino between 2026-10-25 11:50 and 2026-10-25 14:00 "
         "(GMT)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"traffic", "board", "--fs-path", "sim"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.emplace_back("traffic");
        const test::ProcessResult text =
            test::runQuillbyCli(args, m_dir.path(), {"TZ=UTC0", "HOME", "WINEPREFIX"});
        EXPECT_EQ(text.exitCode, 0) << text.err;
        EXPECT_EQ(text.out.substr(text.out.rfind('\n', text.out.size() - 2) + 1),
                  c.sentence + "\n");
        args.insert(args.begin() + 2, {"--format", "csv"});
        const test::ProcessResult csv =
            test::runQuillbyCli(args, m_dir.path(), {"TZ=UTC0", "HOME", "WINEPREFIX"});
        EXPECT_EQ(csv.exitCode, 0) << csv.err;
        EXPECT_EQ(csv.out, "time,time_gmt,date,flight,airline,airport,airport_name,aircraft,"
                           "registration,status,designator,airline_name,city,remarks\n");
        EXPECT_EQ(csv.err.substr(csv.err.rfind('\n', csv.err.size() - 2) + 1),
                  "quillby-cli: " + c.sentence + "\n");
    }
}

// Each row shows its airline by the callsign its aircraft.cfg gives, as real boards do: "BA 303",
// British Airways, the city. An airline the table does not know keeps its text and the bare
// number. The CSV keeps its columns and adds these, with the remarks, at the end.
TEST_F(TrafficBoardCommand, ShowsAirlinesByNameWithTheirDesignatorsAndTheCities) {
    test::writeAircraftFolder(m_dir / "sim/aircraft/b747",
                              {{"Boeing 747-400 Speedbird", "SPEEDBIRD"}});
    test::writeAircraftFolder(m_dir / "sim/aircraft/c172", {{"Cessna Skyhawk Private"}});
    m_dir.write("traffic/FlightPlans.txt",
                "AC#2,G-CIVA,100%,24Hr,IFR,10:00,@12:30,350,F,303,EGLL,14:00,16:30,350,F,302,"
                "LIRF\r\n"
                "AC#1,I-CDEF,100%,24Hr,IFR,11:00,TNG12:00,330,F,300,LIML,13:00,14:00,330,F,301,"
                "LIRF\r\n"
                "AC#3,I-EFGH,100%,24Hr,VFR,12:00,12:30,110,F,1,LIRU,13:00,13:30,110,F,2,LIRF\r\n");
    m_dir.write("traffic/Aircraft.txt", "AC#1,430,\"Boeing 737-400 Quillby\"\r\n"
                                        "AC#2,490,\"Boeing 747-400 Speedbird\"\r\n"
                                        "AC#3,110,\"Cessna Skyhawk Private\"\r\n");
    const std::vector<std::string> at = {"--zone",           "gmt",     "--at",
                                         "2026-10-25 09:00", "--hours", "4"};
    const struct {
        const char* format;
        std::string out;
    } cases[] = {
        {"text",
         "time   time_gmt  date        flight  airline          airport  city        aircraft    "
         "              registration  status     remarks\n"
         "-----  --------  ----------  ------  ---------------  -------  ----------  ------------"
         "------------  ------------  ---------  -------\n"
         "10:00  10:00     2026-10-25  BA 303  British Airways  EGLL     LONDON LHR  Boeing 747-"
         "400 Speedbird  G-CIVA        Scheduled  @\n"
         "11:00  11:00     2026-10-25  300     Quillby Air      LIML     MILAN LIN   Boeing 737-"
         "400 Quillby    I-CDEF        Scheduled  TNG\n"
         "12:00  12:00     2026-10-25  1                        LIRU     ROME URBE   Cessna Skyh"
         "awk Private    I-EFGH        Scheduled  VFR\n"},
        {"csv",
         "time,time_gmt,date,flight,airline,airport,airport_name,aircraft,registration,status,"
         "designator,airline_name,city,remarks\n"
         "10:00,10:00,2026-10-25,303,SPEEDBIRD,EGLL,London Heathrow,Boeing 747-400 Speedbird,"
         "G-CIVA,Scheduled,BA,British Airways,LONDON LHR,@\n"
         "11:00,11:00,2026-10-25,300,Quillby Air,LIML,Milano Linate,Boeing 737-400 Quillby,"
         "I-CDEF,Scheduled,,Quillby Air,MILAN LIN,TNG\n"
         "12:00,12:00,2026-10-25,1,0,LIRU,Rome Urbe,Cessna Skyhawk Private,I-EFGH,Scheduled,,,"
         "ROME URBE,VFR\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = at;
        args.insert(args.end(), {"--format", c.format});
        const test::ProcessResult result = board(args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, c.out) << c.format;
    }
}

// Without a readable airline table the board says why, once, and shows the airlines and flight
// numbers as the traffic writes them: the program is run beside tables of the test's own.
TEST_F(TrafficBoardCommand, WithoutTheAirlineTableSaysWhyOnceAndShowsTheTrafficsTexts) {
    test::writeAircraftFolder(m_dir / "sim/aircraft/b747",
                              {{"Boeing 747-400 Speedbird", "SPEEDBIRD"}});
    m_dir.write("traffic/FlightPlans.txt",
                "AC#1,G-CIVA,100%,24Hr,IFR,10:00,12:30,350,F,303,EGLL,14:00,16:30,350,F,302,"
                "LIRF\r\n");
    m_dir.write("traffic/Aircraft.txt", "AC#1,490,\"Boeing 747-400 Speedbird\"\r\n");
    const fs::path program = m_dir / "bin" / test::quillbyCliPath().filename();
    fs::create_directories(m_dir / "bin");
    fs::copy_file(test::quillbyCliPath(), program);
    for (const char* table : {"Airport.cds", "AirportZones.csv"}) {
        fs::copy_file(test::quillbyCliPath().parent_path() / table, m_dir / "bin" / table);
    }
    const std::string then =
        ". Airlines and flight numbers are shown as the traffic writes them.\n";
    const struct {
        const char* airlines; // the table beside the program; none when null
        std::string errStart;
        std::string errEnd;
    } cases[] = {
        {nullptr,
         "quillby-cli: warning: Cannot find the airline table, \"Airlines.csv\", beside the "
         "program or in share/quillby" +
             then,
         ""},
        {"name,iata,icao,callsign,country,active\n"
         "British Airways,BA,BAW,SPEEDBIRD,,Y\n"
         "Alitalia,AZ,AZA,ALITALIA,Italy\n",
         "quillby-cli: warning: '", "Airlines.csv', line 3: 6 fields expected, 5 found" + then},
    };
    for (const auto& c : cases) {
        if (c.airlines != nullptr) {
            m_dir.write("bin/Airlines.csv", c.airlines);
        }
        const test::ProcessResult result =
            test::runProcess(program,
                             {"traffic", "board", "--fs-path", "sim", "--zone", "gmt", "--at",
                              "2026-10-25 09:00", "--hours", "2", "LIRF", "traffic"},
                             m_dir.path(), {"TZ=UTC0", "HOME", "WINEPREFIX"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err.substr(0, c.errStart.size()), c.errStart);
        EXPECT_TRUE(result.err.ends_with(c.errEnd)) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_EQ(result.out.substr(result.out.find("\n10:00")),
                  "\n10:00  10:00     2026-10-25  303     SPEEDBIRD  EGLL     LONDON LHR  Boeing "
                  "747-400 Speedbird  G-CIVA        Scheduled\n");
    }
}

// The board is the output: what the reader met is one line of counts, the details being for
// `traffic check`.
TEST_F(TrafficBoardCommand, SaysOnlyHowManyLinesWereSkippedAndWarnedAbout) {
    m_dir.write("traffic/FlightPlans.txt",
                "AC#1,I-ABCD,100%,24Hr,IFR,00:30,01:40,330,F,100,LIML,02:00,03:10,330,F,101,"
                "LIRF\r\n"
                "AC#1,I-BAD,100%,24Hr,IFR,00:30,31:40,330,F,102,LIML\r\n"
                "AC#1,I-ABCD,100%,24Hr,XFR,04:30,05:40,330,F,103,LIML,06:00,07:10,330,F,104,"
                "LIRF\r\n");
    const test::ProcessResult result =
        board({"--zone", "gmt", "--at", "2026-10-25 00:00", "--hours", "1", "--format", "csv"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "quillby-cli: 1 line skipped, 2 warnings in the traffic files "
                          "(quillby-cli traffic check lists them)\n");
    EXPECT_NE(result.out.find("00:30,00:30,2026-10-25,100,"), std::string::npos) << result.out;
}

} // namespace
} // namespace quillby
