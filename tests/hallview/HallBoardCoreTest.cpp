// The hall board's core: its clock, the airport directory, its settings section.
#include "hallview/AirportDirectory.h"
#include "hallview/BoardClock.h"
#include "hallview/BoardSource.h"
#include "hallview/ChangeBurst.h"
#include "hallview/HallBoardSettings.h"
#include "hallview/TrafficLoad.h"
#include "support/MessageOf.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <new>

namespace quillby::hallview {
namespace {

TEST(BoardClock, FollowsTheComputerThenASetMomentAnOffsetAndAPace) {
    std::int64_t computer = 1'000'000'000'000;
    BoardClock clock([&computer] { return computer; });
    EXPECT_TRUE(clock.followsComputer());
    EXPECT_EQ(clock.nowMs(), computer);
    clock.setOffset(-3600'000);
    EXPECT_FALSE(clock.followsComputer());
    EXPECT_EQ(clock.nowMs(), computer - 3600'000);
    computer += 1000;
    EXPECT_EQ(clock.nowMs(), computer - 3600'000);
    clock.setMoment(60'000 * 100 + 30'000); // 01:40:30 on 1970-01-01
    clock.setPace(4);
    computer += 5000; // 20 s of the moment shown
    EXPECT_EQ(clock.nowMs(), 60'000 * 100 + 50'000);
    EXPECT_EQ(clock.nowSeconds(), 6050);
    EXPECT_EQ(clock.msUntilNextMinute(), 2500); // 10 s of the moment at 4x
    clock.followComputer();
    EXPECT_EQ(clock.nowMs(), computer);
    EXPECT_EQ(clock.pace(), 1);
}

// Files changed: read once they are quiet for 0.7 s, but within 3 s of the first change of a
// burst however often they change, and a read begun starts a new burst.
TEST(ChangeBurst, WaitsForQuietButNotForever) {
    ChangeBurst burst;
    EXPECT_EQ(burst.changed(10'000), 700);
    EXPECT_EQ(burst.changed(10'500), 700); // still busy: wait again
    EXPECT_EQ(burst.changed(12'500), 500); // the burst is 2.5 s old
    EXPECT_EQ(burst.changed(12'900), 100);
    EXPECT_EQ(burst.changed(13'100), 0); // past its longest wait: read now
    burst.readBegun();
    EXPECT_EQ(burst.changed(13'200), 700);
}

TEST(AirportDirectory, FindsByIcaoIataAndNameAndListsTheBusiestFirst) {
    const std::map<std::string, std::string, std::less<>> names = {{"LIRF", "Rome Fiumicino"},
                                                                   {"LSZH", "Z\xFCrich"},
                                                                   {"LIML", "Milan Linate"},
                                                                   {"KJER", "Jerome County"},
                                                                   {"LIRA", "Rome Ciampino"}};
    const zones::AirportZones zones =
        zones::AirportZones::parse("icao,iata,country,latitude,longitude,zone\n"
                                   "LIML,LIN,IT,45.45,9.27,Europe/Rome\n"
                                   "LIRF,FCO,IT,41.8,12.25,Europe/Rome\n"
                                   "LSZH,ZRH,CH,47.46,8.55,Europe/Zurich\n",
                                   "test");
    // AAAA and ZZZZ fly, but neither table has them.
    const AirportDirectory airports(names, &zones,
                                    {{"AAAA", 5}, {"LIRF", 10}, {"LSZH", 30}, {"ZZZZ", 20}});
    for (const char* icao : {"AAAA", "KJER", "LIML", "LIRA", "LIRF", "LSZH", "ZZZZ"}) {
        ASSERT_NE(airports.find(icao), nullptr) << icao;
    }
    EXPECT_EQ(airports.find("ZZZZ")->movements, 20u);
    EXPECT_EQ(airports.search("zz", 10).at(0)->icao, "ZZZZ");
    ASSERT_NE(airports.find("LSZH"), nullptr);
    EXPECT_EQ(airports.find("LSZH")->name, "Z\xC3\xBCrich");
    EXPECT_EQ(airports.find("LSZH")->country, "CH");
    EXPECT_EQ(airports.search("fco", 10).at(0)->icao, "LIRF");
    EXPECT_EQ(airports.search("lin", 10).at(0)->icao, "LIML"); // the IATA code before names
    EXPECT_EQ(airports.search("fiumi", 10).at(0)->icao, "LIRF");
    const auto rome = airports.search("rome", 10);
    ASSERT_EQ(rome.size(), 3u);
    EXPECT_EQ(rome[0]->icao, "LIRF"); // traffic first among the names that start with it
    EXPECT_EQ(rome[1]->icao, "LIRA");
    EXPECT_EQ(rome[2]->icao, "KJER"); // "Jerome" holds it within a word
    EXPECT_EQ(airports.search("LI", 10).size(), 3u);
    EXPECT_EQ(airports.search("LI", 10).at(0)->icao, "LIRF"); // traffic first among equals
    const auto busiest = airports.busiest(10);
    ASSERT_EQ(busiest.size(), 4u);
    EXPECT_EQ(busiest[0]->icao, "LSZH");
    EXPECT_EQ(busiest[1]->icao, "ZZZZ");
    EXPECT_EQ(busiest[2]->icao, "LIRF");
    EXPECT_EQ(busiest[3]->icao, "AAAA");
}

// Names are typed without their accents, or with them on a keyboard that has them: both sides
// fold alike, whatever the code page of the list or of the text typed.
TEST(AirportDirectory, FindsNamesWithoutRegardToAccents) {
    const std::map<std::string, std::string, std::less<>> names = {
        {"SBGR", "S\xE3o Paulo Guarulhos"},
        {"SBSP", "S\xE3o Paulo Congonhas"},
        {"LSZH", "Z\xFCrich"},
        {"LSMD", "Zurich D\xFC"
                 "bendorf Air Base"},
        {"LFSB", "B\xE2"
                 "le EuroAirport Basel"},
        {"EPLL", "L\xF3"
                 "dz"},
        {"EGPU", "Tiree"}};
    const AirportDirectory airports(names, nullptr, {{"SBSP", 20}, {"LSZH", 30}});
    const struct {
        std::string typed;
        std::vector<std::string> found;
    } cases[] = {
        {"sao paulo", {"SBSP", "SBGR"}}, // traffic first among equals
        {"SãO PAULO", {"SBSP", "SBGR"}},
        {"zurich", {"LSZH", "LSMD"}},
        {"zürich", {"LSZH", "LSMD"}},
        {"bale", {"LFSB"}},
        {"Bâle", {"LFSB"}},
        {"basel", {"LFSB"}},
        {"łódź", {"EPLL"}}, // letters the code page lacks
        {"dubendorf", {"LSMD"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (const AirportEntry* airport : airports.search(c.typed, 10)) {
            found.push_back(airport->icao);
        }
        EXPECT_EQ(found, c.found) << c.typed;
    }
}

TEST(HallBoardSettings, AreReadAndWrittenInTheirOwnSectionKeepingTheOthers) {
    const quillby::test::TempDir dir;
    const std::string before = "[Airport]\r\ndefault=LIRF\r\n\r\n[Other]\r\nkey=value\r\n";
    const auto file = dir.write("tavro.ini", before);
    EXPECT_EQ(readHallBoardSettings(file), HallBoardSettings());
    HallBoardSettings settings;
    settings.trafficFolders = {"/a/b", "/c d/e"};
    settings.aircraftFolder = "/fs";
    settings.closedAfterMinutes = 15;
    settings.plainLook = true;
    settings.gmt = true;
    settings.remarks = true;
    settings.airport = "LSZH";
    settings.pages = 5;
    settings.windowX = -1200; // on a screen left of the first
    settings.windowY = 40;
    settings.windowWidth = 800;
    settings.windowHeight = 480;
    settings.fullScreen = true;
    writeHallBoardSettings(file, settings);
    const std::string after = quillby::test::readFile(file);
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(readHallBoardSettings(file), settings);
    settings.trafficFolders = {"/x"};
    writeHallBoardSettings(file, settings);
    EXPECT_EQ(readHallBoardSettings(file), settings);
    EXPECT_EQ(readHallBoardSettings(dir / "missing.ini").closedAfterMinutes, 10);
    EXPECT_EQ(readHallBoardSettings(dir / "missing.ini").pages, 3);
}

// A value written by hand that is not one is the default, never a window of no size.
TEST(HallBoardSettings, ReadsAWindowOrPagesWrittenWronglyAsNone) {
    const quillby::test::TempDir dir;
    for (const char* lines :
         {"window=10,20,800\r\npages=0\r\n", "window=10,20,800,480x\r\npages=x\r\n",
          "window=10,20,-800,480\r\npages=99\r\n"}) {
        const auto file = dir.write("tavro.ini", std::string("[HallBoard]\r\n") + lines);
        const HallBoardSettings read = readHallBoardSettings(file);
        EXPECT_EQ(read.windowWidth, 0) << lines;
        EXPECT_EQ(read.windowHeight, 0) << lines;
        EXPECT_EQ(read.pages, 3) << lines;
    }
}

} // namespace
} // namespace quillby::hallview

namespace quillby::hallview {
namespace {

// A daily line across midnight and back, a weekly line and a line of two weeks.
constexpr const char* kThreeLines =
    "AC#1,I-ROTA,100%,24Hr,IFR,23:00:00,@01:00:00,100,F,101,LSZH,"
    "06:00:00,TNG07:00:00,100,F,102,LIRF\r\n"
    "AC#1,I-WEEK,100%,WEEK,VFR,5/10:00:00,5/11:00:00,50,F,301,LIRA,"
    "6/10:00:00,6/11:00:00,50,F,302,LIRF\r\n"
    "AC#1,I-TWOW,100%,2WEEKS,IFR,1/2/10:00:00,1/2/12:00:00,300,F,401,LIRA,"
    "2/3/10:00:00,2/3/12:00:00,300,F,402,LIRF\r\n";

// A traffic folder of one aircraft type flying the lines of `plans`.
struct OneAircraft {
    quillby::test::TempDir traffic;
    std::unique_ptr<BoardSource> source;
    explicit OneAircraft(const char* plans = kThreeLines) {
        traffic.write("FlightPlans_X.txt", plans);
        traffic.write("Aircraft_X.txt", "AC#1,450,\"Airbus A320-200 Swissair\"\r\n");
        BoardSourceRequest request;
        request.folders = {traffic.path()};
        request.simulatorFolder = std::string(QUILLBY_SOURCE_DIR) + "/data/demo/FS2002";
        request.airportList = std::string(QUILLBY_SOURCE_DIR) + "/data/Airport.cds";
        request.zoneTable = std::string(QUILLBY_SOURCE_DIR) + "/data/AirportZones.csv";
        source = loadBoardSource(request);
    }
};

// A read no longer wanted stops after the set it is reading: of three sets, one is read.
TEST(BoardSource, StopsAReadNoLongerWanted) {
    quillby::test::TempDir traffic;
    for (const char* set : {"A", "B", "C"}) {
        traffic.write(std::string("FlightPlans_") + set + ".txt", kThreeLines);
        traffic.write(std::string("Aircraft_") + set + ".txt",
                      "AC#1,450,\"Airbus A320-200 Swissair\"\r\n");
    }
    BoardSourceRequest request;
    request.folders = {traffic.path()};
    request.zoneTable = std::string(QUILLBY_SOURCE_DIR) + "/data/AirportZones.csv";
    int asked = 0;
    request.stopWanted = [&asked] { return ++asked > 1; }; // once the first set is read
    const std::unique_ptr<BoardSource> stopped = loadBoardSource(request);
    EXPECT_EQ(stopped->traffic, nullptr);
    EXPECT_EQ(stopped->boards, nullptr);
    EXPECT_EQ(asked, 2) << "asked before the traffic, then after the first set";
    request.stopWanted = [] { return false; };
    const std::unique_ptr<BoardSource> whole = loadBoardSource(request);
    ASSERT_NE(whole->traffic, nullptr) << whole->problem;
    EXPECT_EQ(whole->traffic->reading.summary.sets, 3u);
}

TEST(BoardSource, GivesTheRotationOfAnAircraftWithTheNextDayOfADailyLegAcrossMidnight) {
    const OneAircraft f;
    ASSERT_NE(f.source->traffic, nullptr) << f.source->problem;
    const std::vector<RotationLeg> legs = rotationOf(*f.source, 0);
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_EQ(legs[0].days, "daily");
    EXPECT_EQ(legs[0].departure, "06:00");
    EXPECT_EQ(legs[0].from, "LSZH");
    EXPECT_EQ(legs[0].remarks, "TNG");
    EXPECT_EQ(legs[1].departure, "23:00");
    EXPECT_EQ(legs[1].arrival, "01:00 +1");
    EXPECT_EQ(legs[1].remarks, "@");
    const std::vector<RotationLeg> week = rotationOf(*f.source, 2);
    ASSERT_EQ(week.size(), 2u);
    EXPECT_EQ(week[0].days, "Fri");
    EXPECT_EQ(week[1].days, "Sat");
    EXPECT_EQ(week[1].remarks, "VFR");
    const std::vector<RotationLeg> twoWeeks = rotationOf(*f.source, 4);
    ASSERT_EQ(twoWeeks.size(), 2u);
    EXPECT_EQ(twoWeeks[0].days, "week 1 Tue");
    EXPECT_EQ(twoWeeks[1].days, "week 2 Wed");
}

// The rotation in the board's zone: Rome in winter, GMT+1, in the week of Wednesday 16 December
// 2026. The daily 23:00 GMT leaves at midnight in Rome and arrives the same night.
TEST(BoardSource, GivesTheRotationInTheBoardsZoneWithTheAirportsNames) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build has no zone database: it knows GMT only";
#endif
    const OneAircraft f;
    ASSERT_NE(f.source->traffic, nullptr) << f.source->problem;
    const zones::LocalZone rome = boardZone(f.source.get(), "LIRF", false).zone;
    const std::int64_t at = zones::gmtSeconds(2026, 12, 16, 8, 0);
    std::vector<std::string> legs;
    for (const std::uint32_t occurrence : {0u, 2u}) {
        for (const RotationLeg& leg : rotationOf(*f.source, occurrence, rome, at)) {
            legs.push_back(leg.days + " " + leg.departure + " " + leg.from + " " + leg.fromName +
                           " - " + leg.to + " " + leg.toName + " " + leg.arrival);
        }
    }
    EXPECT_EQ(legs, (std::vector<std::string>{
                        "daily 07:00 LSZH Z\xC3\xBCrich - LIRF Rome Fiumicino 08:00",
                        "daily 00:00 LIRF Rome Fiumicino - LSZH Z\xC3\xBCrich 02:00",
                        "Fri 11:00 LIRF Rome Fiumicino - LIRA Rome Ciampino 12:00",
                        "Sat 11:00 LIRA Rome Ciampino - LIRF Rome Fiumicino 12:00",
                    }));
}

TEST(BoardSource, GivesTheNextDayOnlyToTheRepeatsOfADailyLegThatCrossMidnight) {
    // Every 12 hours from 20:00: the first flight arrives after midnight, the second at 14:00.
    const OneAircraft f("AC#1,I-HALF,100%,12Hr,IFR,20:00:00,02:00:30,100,F,501,LIML,"
                        "03:00:00,04:00:00,100,F,502,LIRF\r\n");
    ASSERT_NE(f.source->traffic, nullptr) << f.source->problem;
    std::vector<std::string> legs;
    for (const RotationLeg& leg : rotationOf(*f.source, 0)) {
        legs.push_back(leg.departure + " " + leg.flight + " " + leg.arrival);
    }
    EXPECT_EQ(legs, (std::vector<std::string>{"03:00 502 04:00", "08:00 501 14:00",
                                              "15:00 502 16:00", "20:00 501 02:00 +1"}));
}

TEST(BoardSource, GivesTheBoardsRowsInTheAirportsTimeOrGmt) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build has no zone database: it knows GMT only";
#endif
    const OneAircraft f;
    BoardSpan query;
    query.at = zones::gmtSeconds(2026, 7, 1, 22, 0); // summer: Rome is GMT+2
    const zones::LocalZone rome = boardZone(f.source.get(), "LIRF", false).zone;
    EXPECT_EQ(rome.name(), "Europe/Rome");
    const std::vector<BoardLine> lines = boardLines(*f.source, "LIRF", query, rome);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].time, "01:00"); // 23:00 GMT
    EXPECT_EQ(lines[0].timeGmt, "23:00");
    EXPECT_EQ(lines[0].date, "2026-07-02");
    EXPECT_EQ(lines[0].airportName, "Z\xC3\xBCrich");
    EXPECT_EQ(lines[0].airline, "Swissair");
    EXPECT_EQ(lines[0].status, "Scheduled"); // an hour ahead
    // What the window shows: the flight by its airline's designator, the city's short name, the
    // type as the aircraft.cfg of "Airbus A320-200 Swissair" names it; the moment is already that
    // day in Rome.
    EXPECT_EQ(lines[0].flightNumber, "SR 101");
    EXPECT_EQ(lines[0].airlineName, "Swissair");
    EXPECT_EQ(lines[0].city, "Z\xC3\x9CRICH");
    EXPECT_EQ(lines[0].aircraftType, "A320");
    EXPECT_EQ(lines[0].shownStatus, "Scheduled");
    EXPECT_FALSE(lines[0].nextDay);
    const zones::LocalZone gmt = boardZone(f.source.get(), "LIRF", true).zone;
    const std::vector<BoardLine> gmtLines = boardLines(*f.source, "LIRF", query, gmt);
    EXPECT_EQ(gmtLines[0].time, "23:00");
    EXPECT_EQ(gmtLines[0].date, "2026-07-01");
    // Three hours ahead, 22:00 in Rome: the status waits, in the window only, and the time
    // says the next day.
    query.at = zones::gmtSeconds(2026, 7, 1, 20, 0);
    const std::vector<BoardLine> early = boardLines(*f.source, "LIRF", query, rome);
    ASSERT_FALSE(early.empty());
    EXPECT_EQ(early[0].status, "Scheduled");
    EXPECT_EQ(early[0].shownStatus, "");
    EXPECT_TRUE(early[0].nextDay);
    EXPECT_FALSE(boardLines(*f.source, "LIRF", query, gmt)[0].nextDay); // 23:00 GMT, same day
    query.at = zones::gmtSeconds(2026, 12, 1, 22, 0);                   // winter: GMT+1
    EXPECT_EQ(boardLines(*f.source, "LIRF", query, rome)[0].time, "00:00");
    EXPECT_FALSE(boardZone(f.source.get(), "XXXX", false).known());
    // An airport the traffic has never seen has an empty board.
    EXPECT_TRUE(boardLines(*f.source, "XXXX", query, rome).empty());
}

// Memory that runs out while a set is read (or its rows made) is told with the file it was read
// from, not in bare words.
TEST(TrafficLoad, MemoryThatRunsOutOnASetNamesItsFile) {
    quillby::test::TempDir traffic;
    traffic.write("FlightPlans_X.txt", kThreeLines);
    const std::filesystem::path folders[] = {traffic.path()};
    const std::string message = quillby::test::messageOf([&] {
        readTrafficPaths(folders, nullptr, traffic::DayNumbering::SundayZero, nullptr,
                         [](traffic::Schedule&) { throw std::bad_alloc(); });
    });
    EXPECT_EQ(message, "'" + (traffic / "FlightPlans_X.txt").string() +
                           "' is too large: there is not enough memory to read it");
}

} // namespace
} // namespace quillby::hallview
