// quillby-cli traffic board: an airport's departures or arrivals around a moment, with a fixed
// moment (--at) on the day the clocks go back in Rome, 25 October 2026 (01:00 GMT). Names and
// zones come from the tables shipped beside the program.
#include "support/AircraftFolder.h"
#include "support/Process.h"
#include "support/QuillbyCli.h"
#include "support/TempDir.h"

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
              "status\n"
              "02:30,00:30,2026-10-25,100,Quillby Air,LIML,Milano Linate,Boeing 737-400 "
              "Quillby,I-ABCD,Boarding\n"
              "02:45,00:45,2026-10-25,200,Quillby Air,EGLL,London Heathrow,Boeing 737-400 "
              "Quillby,I-BCDE,Boarding\n");
    // The arrivals after the change are in winter time.
    const test::ProcessResult arrivals =
        board({"--at", "2026-10-25 02:20", "--hours", "5", "--arrivals", "--format", "csv"});
    EXPECT_EQ(arrivals.exitCode, 0) << arrivals.err;
    EXPECT_EQ(arrivals.out,
              "time,time_gmt,date,flight,airline,airport,airport_name,aircraft,registration,"
              "status\n"
              "04:10,03:10,2026-10-25,101,Quillby Air,LIML,Milano Linate,Boeing 737-400 "
              "Quillby,I-ABCD,Expected\n");
}

TEST_F(TrafficBoardCommand, GmtAcrossMidnightWithClosedFlights) {
    // 00:40 GMT: 00:30 departed ten minutes ago and stays; with no minutes it has gone.
    const test::ProcessResult kept =
        board({"--zone", "gmt", "--at", "2026-10-25 00:40", "--hours", "24", "--format", "csv"});
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_EQ(kept.out,
              "time,time_gmt,date,flight,airline,airport,airport_name,aircraft,registration,"
              "status\n"
              "00:30,00:30,2026-10-25,100,Quillby Air,LIML,Milano Linate,Boeing 737-400 "
              "Quillby,I-ABCD,Departed\n"
              "00:45,00:45,2026-10-25,200,Quillby Air,EGLL,London Heathrow,Boeing 737-400 "
              "Quillby,I-BCDE,Boarding\n"
              "00:30,00:30,2026-10-26,100,Quillby Air,LIML,Milano Linate,Boeing 737-400 "
              "Quillby,I-ABCD,Scheduled\n");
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
                           "registration,status\n");
        EXPECT_EQ(csv.err.substr(csv.err.rfind('\n', csv.err.size() - 2) + 1),
                  "quillby-cli: " + c.sentence + "\n");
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
