// quillby-cli traffic on FlightGear's AI traffic: a folder of its own layout, and the files of
// Debian's flightgear-data-ai when they are installed. Names and airlines come from the tables
// shipped beside the program; times are asked and shown in GMT.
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

// Monday 14 December 2026: American 1918 flies on Mondays (1), KLM 605 on Saturdays (6) into
// Sunday (0).
constexpr std::string_view kAmerican = R"(<?xml version="1.0"?>
<trafficlist>
  <aircraft><airline>AAL</airline><required-aircraft>AAL-319</required-aircraft>
    <actype>319</actype><registration>N12028</registration></aircraft>
  <flight>
    <callsign>AMERICAN 1918</callsign>
    <required-aircraft>AAL-319</required-aircraft>
    <fltrules>IFR</fltrules>
    <departure><port>KCLT</port><time>1/15:55:00</time></departure>
    <cruise-alt>380</cruise-alt>
    <arrival><port>KRIC</port><time>1/17:10:00</time></arrival>
    <repeat>WEEK</repeat>
  </flight>
  <flight>
    <callsign>AMERICAN 1920</callsign>
    <required-aircraft>AAL-321</required-aircraft>
    <departure><port>KCLT</port><time>1/16:30:00</time></departure>
    <arrival><port>KATL</port><time>1/17:40:00</time></arrival>
    <repeat>WEEK</repeat>
  </flight>
</trafficlist>
)";

class TrafficFlightGearCommand : public testing::Test {
protected:
    TrafficFlightGearCommand() {
        m_dir.write("fgdata/AI/Traffic/A/AAL.xml", kAmerican);
        m_dir.write("fgdata/AI/Traffic/K/KLM.xml",
                    "<trafficlist><aircraft><airline>KLM</airline>"
                    "<required-aircraft>KLM-73H</required-aircraft></aircraft>\n"
                    "<flight><callsign>KLM0605</callsign><required-aircraft>KLM-73H"
                    "</required-aircraft><departure><port>EHAM</port><time>6/23:00:00</time>"
                    "</departure><arrival><port>KCLT</port><time>0/01:30:00</time></arrival>"
                    "<repeat>WEEK</repeat></flight></trafficlist>\n");
    }

    test::ProcessResult run(std::vector<std::string> args) {
        args.insert(args.begin(), "traffic");
        return test::runQuillbyCli(args, m_dir.path(), {"TZ=UTC0", "HOME", "WINEPREFIX"});
    }

    test::TempDir m_dir;
};

TEST_F(TrafficFlightGearCommand, ABoardShowsTheAirlineOfTheFleetAndItsFlightNumber) {
    // FlightGear's data folder, its traffic folder or one of its files: the same flights.
    for (const char* path : {"fgdata", "fgdata/AI/Traffic", "fgdata/AI/Traffic/A/AAL.xml"}) {
        const test::ProcessResult board = run({"board", "--at", "2026-12-14 15:00", "--zone", "gmt",
                                               "--format", "csv", "KCLT", path});
        // The flight whose fleet is missing is kept, cancelled as the simulator never flies
        // it, its airline by its callsign.
        EXPECT_EQ(board.exitCode, 0) << board.err;
        EXPECT_EQ(board.out,
                  "time,time_gmt,date,flight,airline,airport,airport_name,aircraft,registration,"
                  "status,designator,airline_name,city,remarks\n"
                  "15:55,15:55,2026-12-14,1918,AAL,KRIC,Richmond,AAL-319,N12028,"
                  "Scheduled,AA,American Airlines,RICHMOND,\n"
                  "16:30,16:30,2026-12-14,1920,AMERICAN,KATL,Atlanta Hartsfield Jackson,AAL-321,,"
                  "Cancelled,AA,American Airlines,ATLANTA,\n")
            << path;
    }
    const test::ProcessResult text =
        run({"board", "--at", "2026-12-14 15:00", "--zone", "gmt", "KCLT", "fgdata"});
    EXPECT_NE(text.out.find("AA 1918  American Airlines  KRIC"), std::string::npos) << text.out;
}

TEST_F(TrafficFlightGearCommand, WeekdaysCountFromSundayWhateverTheDaysOption) {
    // Saturday 23:00 to Sunday 01:30 GMT: arriving at KCLT on Sunday the 13th.
    for (const char* days : {"--fs9-days", "--fsx-days"}) {
        const test::ProcessResult board =
            run({"board", "--at", "2026-12-13 00:00", "--zone", "gmt", "--arrivals", "--hours", "3",
                 "--format", "csv", days, "KCLT", "fgdata"});
        EXPECT_EQ(board.exitCode, 0) << board.err;
        EXPECT_NE(board.out.find("\n01:30,01:30,2026-12-13,0605,KLM,EHAM,"), std::string::npos)
            << days << "\n"
            << board.out;
    }
}

TEST_F(TrafficFlightGearCommand, CheckStatsAndConvertReadTheFlightsToo) {
    const test::ProcessResult check = run({"check", "fgdata"});
    EXPECT_EQ(check.exitCode, 0) << check.err; // a warning: nothing was left out
    // The path as the folder's listing gives it, '\\' on Windows.
    EXPECT_NE(check.out.find("AAL.xml:16: required-aircraft 'AAL-321' is no aircraft's of this "
                             "file: the simulator never flies this flight\n"),
              std::string::npos)
        << check.out;
    // A fleet counts its aircraft, not its flights.
    const test::ProcessResult stats = run({"stats", "--format", "csv", "fgdata"});
    EXPECT_NE(stats.out.find("\nAmerican Airlines,AA,1,1\n"), std::string::npos) << stats.out;
    EXPECT_NE(stats.out.find("\nKLM-73H,1,1\n"), std::string::npos) << stats.out;
    const test::ProcessResult convert = run({"convert", "--output", "flight.cds", "fgdata"});
    EXPECT_EQ(convert.exitCode, 0) << convert.err;
    EXPECT_TRUE(fs::exists(m_dir / "flight.cds"));
    const test::ProcessResult dump = test::runQuillbyCli({"dump", "flight.cds"}, m_dir.path());
    EXPECT_NE(dump.out.find("1918"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("0605"), std::string::npos) << dump.out;
}

// A few boards of the installed corpus, checked by hand against the files.
TEST(TrafficFlightGearCorpus, BoardsOfFrankfurtOnAMondayAndAThursday) {
    std::error_code error;
    if (!fs::is_directory("/usr/share/games/flightgear/AI/Traffic", error)) {
        GTEST_SKIP() << "flightgear-data-ai is not installed";
    }
    const test::ProcessResult board = test::runQuillbyCli(
        {"traffic", "board", "--at", "2026-12-14 08:00", "--zone", "gmt", "--hours", "1",
         "--format", "csv", "EDDF", "/usr/share/games/flightgear"},
        ".", {"TZ=UTC0", "HOME", "WINEPREFIX"});
    // D/DLH.xml: LH904 EDDF 08:00 to EGLL 09:40, every day (24Hr), fleet DLH-320 of many.
    EXPECT_NE(board.out.find("\n08:00,08:00,2026-12-14,904,DLH,EGLL,London Heathrow,DLH-320,,"),
              std::string::npos)
        << board.out;
    // A/ACA.xml: AC0839 EDDF 08:00 to CYOW, fields run together on a line, on days 0, 1, 2, 3, 5
    // and 6: every day but Thursday.
    EXPECT_NE(board.out.find("\n08:00,08:00,2026-12-14,0839,ACA,CYOW,"), std::string::npos)
        << board.out;
    const test::ProcessResult thursday = test::runQuillbyCli(
        {"traffic", "board", "--at", "2026-12-17 08:00", "--zone", "gmt", "--hours", "1",
         "--format", "csv", "EDDF", "/usr/share/games/flightgear"},
        ".", {"TZ=UTC0", "HOME", "WINEPREFIX"});
    EXPECT_NE(thursday.out.find("\n08:00,08:00,2026-12-17,904,DLH,EGLL,"), std::string::npos);
    EXPECT_EQ(thursday.out.find(",0839,ACA,CYOW,"), std::string::npos) << thursday.out;
}

} // namespace
} // namespace quillby
