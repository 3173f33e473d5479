// quillby-cli traffic stats on a small package whose counts were worked out by hand.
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

// Times in GMT, weekdays from Sunday = 0. Two A320s of Helvetic: HB-AAA daily
// LSZH 06:00-07:00 LSGG 08:00-09:00 LSZH, HB-AAB weekly LSZH Mon 22:30 - Tue 00:30 LIRF, LIRF Wed
// 12:00-14:00 LSZH. One Dash 8 whose aircraft.cfg names no airline: HB-AAC weekly LSZH Fri
// 18:00-19:00 LSGG, LSGG Sat 07:00-08:00 LSZH. A switched-off line and an aircraft without a
// flight plan line count for nothing.
class TrafficStatsCommand : public testing::Test {
protected:
    TrafficStatsCommand() {
        test::writeAircraftFolder(m_dir / "sim/aircraft/a320",
                                  {{"Airbus A320 Helvetic", "Helvetic"}});
        test::writeAircraftFolder(m_dir / "sim/aircraft/dash8", {{"Dash 8 Regional"}});
        fs::create_directories(m_dir / "package");
        m_dir.write("package/FlightPlans_HB.txt",
                    "AC#1,HB-AAA,100%,24Hr,IFR,06:00,07:00,330,F,1,LSGG,08:00,09:00,330,F,2,"
                    "LSZH\r\n"
                    "AC#1,HB-AAB,100%,WEEK,IFR,1/22:30,2/00:30,330,F,11,LIRF,3/12:00,3/14:00,330,"
                    "F,12,LSZH\r\n"
                    "//#AC#1,HB-OFF,100%,24Hr,IFR,10:00,11:00,330,F,91,LSGG\r\n"
                    "AC#2,HB-AAC,100%,WEEK,IFR,5/18:00,5/19:00,190,F,21,LSGG,6/07:00,6/08:00,190,"
                    "F,22,LSZH\r\n");
        m_dir.write("package/Aircraft_HB.txt", "AC#1,450,\"Airbus A320 Helvetic\"\r\n"
                                               "AC#2,300,\"Dash 8 Regional\"\r\n"
                                               "AC#3,300,\"Dash 8 Regional\"\r\n");
        m_dir.write("package/Airports_HB.txt", "LSZH,N47* 27.49',E8* 32.92',1416\r\n"
                                               "LSGG,N46* 14.30',E6* 6.53',1411\r\n"
                                               "LIRF,N41* 48.01',E12* 14.33',15\r\n");
    }

    test::ProcessResult stats(std::vector<std::string> args) {
        args.insert(args.begin(), {"traffic", "stats", "--fs-path", "sim", "--format", "csv"});
        args.emplace_back("package");
        return test::runQuillbyCli(args, m_dir.path(), {"TZ=UTC0", "HOME", "WINEPREFIX"});
    }

    test::TempDir m_dir;
};

TEST_F(TrafficStatsCommand, LegsAndAircraftPerAirlineAndTitle) {
    const test::ProcessResult result = stats({});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Helvetic: 2 daily legs and 2 weekly ones; the Dash 8: 2 weekly legs.
    EXPECT_NE(result.out.find("# Legs in a week and aircraft per airline\n"
                              "AIRLINE,DESIGNATOR,LEGS_PER_WEEK,AIRCRAFT\n"
                              "Helvetic Airways,2L,16,2\n"
                              "(no airline),,2,1\n"
                              "\n"
                              "# Legs in a week and aircraft per aircraft title\n"
                              "TITLE,LEGS_PER_WEEK,AIRCRAFT\n"
                              "Airbus A320 Helvetic,16,2\n"
                              "Dash 8 Regional,2,1\n"),
              std::string::npos)
        << result.out;
}

// Airlines are counted by the names the airline table gives them, with their designators: the
// callsign, the name and the ICAO designator of one airline count as one; a text the table does
// not know stays as written.
TEST_F(TrafficStatsCommand, AirlinesByTheirNamesWithTheirDesignators) {
    test::writeAircraftFolder(m_dir / "sim/aircraft/b747",
                              {{"Boeing 747 Speedbird", "SPEEDBIRD"},
                               {"Boeing 747 British", "British Airways"},
                               {"Boeing 747 Baw", "baw"},
                               {"Boeing 747 Quillby", "Quillby Air"}});
    m_dir.write("package/FlightPlans_BA.txt",
                "AC#1,G-AAAA,100%,24Hr,IFR,06:00,08:00,350,F,1,EGLL,10:00,12:00,350,F,2,LSZH\r\n"
                "AC#2,G-AAAB,100%,WEEK,IFR,1/06:00,1/08:00,350,F,3,EGLL,1/10:00,1/12:00,350,F,4,"
                "LSZH\r\n"
                "AC#3,G-AAAC,100%,WEEK,IFR,2/06:00,2/08:00,350,F,5,EGLL,2/10:00,2/12:00,350,F,6,"
                "LSZH\r\n"
                "AC#4,G-AAAD,100%,WEEK,IFR,3/06:00,3/08:00,350,F,7,EGLL,3/10:00,3/12:00,350,F,8,"
                "LSZH\r\n");
    m_dir.write("package/Aircraft_BA.txt", "AC#1,490,\"Boeing 747 Speedbird\"\r\n"
                                           "AC#2,490,\"Boeing 747 British\"\r\n"
                                           "AC#3,490,\"Boeing 747 Baw\"\r\n"
                                           "AC#4,490,\"Boeing 747 Quillby\"\r\n");
    const test::ProcessResult result = stats({});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("AIRLINE,DESIGNATOR,LEGS_PER_WEEK,AIRCRAFT\n"
                              "British Airways,BA,18,3\n"
                              "Helvetic Airways,2L,16,2\n"
                              "(no airline),,2,1\n"
                              "Quillby Air,,2,1\n\n"),
              std::string::npos)
        << result.out;
    // The airports with their cities.
    EXPECT_NE(result.out.find("AIRPORT,NAME,CITY,SUN,MON,TUE,WED,THU,FRI,SAT,WEEK\n"
                              "LSZH,Z\u00fcrich,Z\u00fcrich,"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\nEGLL,London Heathrow,London,"), std::string::npos) << result.out;
}

TEST_F(TrafficStatsCommand, LegsPerWeekday) {
    const test::ProcessResult result = stats({});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The 2 daily legs every day; the weekly ones on Monday, Wednesday, Friday and Saturday, each
    // on its departure's day (HB-AAB's Monday leg arrives on Tuesday).
    EXPECT_NE(result.out.find("# Legs per weekday (GMT)\n"
                              "WEEKDAY,LEGS\n"
                              "Sunday,2\n"
                              "Monday,3\n"
                              "Tuesday,2\n"
                              "Wednesday,3\n"
                              "Thursday,2\n"
                              "Friday,3\n"
                              "Saturday,3\n"),
              std::string::npos)
        << result.out;
}

// The hours are read on Zurich's clock on the days of the week asked for: one hour ahead of GMT,
// two from 29 March 2026 at 01:00 GMT. A week from Wednesday 25 March has four days of winter
// time and three of summer time, in which HB-AAB's Monday 22:30 leaves at 00:30.
TEST_F(TrafficStatsCommand, BusiestHoursOnTheAirportsClock) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build has no zone database: it knows GMT only";
#endif
    struct Case {
        std::string week;
        std::string hours;
    };
    const Case cases[] = {
        {"2026-01-05", "07:00,7,0,7\n"
                       "10:00,0,7,7\n"
                       "09:00,0,1,1\n"
                       "15:00,0,1,1\n"
                       "19:00,1,0,1\n"
                       "23:00,1,0,1\n"},
        {"2026-03-25", "07:00,4,0,4\n"
                       "10:00,0,4,4\n"
                       "08:00,3,0,3\n"
                       "11:00,0,3,3\n"
                       "00:00,1,0,1\n"
                       "09:00,0,1,1\n"
                       "15:00,0,1,1\n"
                       "19:00,1,0,1\n"},
    };
    for (const Case& c : cases) {
        const test::ProcessResult result = stats({"--airport", "lszh", "--week", c.week});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::string title = "# Busiest hours at LSZH Z\u00fcrich in the 7 days from " +
                                  c.week + ", local time (Europe/Zurich)\n";
        EXPECT_EQ(result.out.substr(result.out.find("# Busiest hours")),
                  title + "HOUR,DEPARTURES,ARRIVALS,MOVEMENTS\n" + c.hours);
    }
}

// An airport of the airport list that the traffic never flies to has no busiest hours, and says
// so; a week without an airport, or one that is not a date, is wrong use.
TEST_F(TrafficStatsCommand, HoursOfAnAirportWithoutMovementsAndAWrongWeek) {
    const test::ProcessResult none = stats({"--airport", "LFPO", "--week", "2026-01-05"});
    EXPECT_EQ(none.exitCode, 0) << none.err;
#ifdef _WIN32
    const std::string clock = "GMT (the airport's time zone is not known)"; // no zone database
#else
    const std::string clock = "local time (Europe/Paris)";
#endif
    EXPECT_EQ(none.out.substr(none.out.find("# Busiest hours")),
              "# Busiest hours at LFPO Paris Orly in the 7 days from 2026-01-05, " + clock +
                  "\nHOUR,DEPARTURES,ARRIVALS,MOVEMENTS\n");
    EXPECT_EQ(none.err, "quillby-cli: No movements at LFPO Paris Orly in the traffic read\n");

    const std::pair<std::vector<std::string>, std::string> wrong[] = {
        {{"--week", "2026-01-05"},
         "quillby-cli traffic stats: --week is for the hours of --airport"},
        {{"--airport", "LSZH", "--week", "2026-02-30"},
         "quillby-cli traffic stats: --week must be a date \"YYYY-MM-DD\" from 1970 to 9999, not "
         "'2026-02-30'"},
    };
    for (const auto& [args, firstLine] : wrong) {
        const test::ProcessResult result = stats(args);
        EXPECT_EQ(result.exitCode, 2) << firstLine;
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), firstLine);
        EXPECT_EQ(result.out, "");
    }
}

} // namespace
} // namespace quillby
