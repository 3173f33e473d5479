// The hall board's core: its clock, the airport directory, its settings section.
#include "hallboard/AirportDirectory.h"
#include "hallboard/BoardClock.h"
#include "hallboard/HallBoardSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace quillby::hallboard {
namespace {

// The clock reads a local counter through the lambda, so each step moves the computer's time by
// hand and checks what the board would show.
TEST(BoardClock, FollowsTheComputerThenASetMomentAnOffsetAndAPace) {
    std::int64_t computer = 1'000'000'000'000;
    BoardClock clock([&computer] { return computer; });
    EXPECT_TRUE(clock.followsComputer());
    EXPECT_EQ(clock.nowMs(), computer);
    // A negative offset of one hour still follows the computer's ticks, yet the clock no longer
    // counts as following the computer.
    clock.setOffset(-3600'000);
    EXPECT_FALSE(clock.followsComputer());
    EXPECT_EQ(clock.nowMs(), computer - 3600'000);
    computer += 1000;
    EXPECT_EQ(clock.nowMs(), computer - 3600'000);
    clock.setMoment(60'000 * 100 + 30'000); // 01:40:30 on 1970-01-01
    // At pace 4, each computer millisecond is worth four on the board: 5000 ms later the moment
    // has moved 20 000 ms, from 01:40:30 to 01:40:50.
    clock.setPace(4);
    computer += 5000; // 20 s of the moment shown
    EXPECT_EQ(clock.nowMs(), 60'000 * 100 + 50'000);
    EXPECT_EQ(clock.nowSeconds(), 6050);
    EXPECT_EQ(clock.msUntilNextMinute(), 2500); // 10 s of the moment at 4x
    // Going back to the computer drops the set moment, the offset and the pace alike.
    clock.followComputer();
    EXPECT_EQ(clock.nowMs(), computer);
    EXPECT_EQ(clock.pace(), 1);
}

TEST(AirportDirectory, FindsByIcaoIataAndNameAndListsTheBusiestFirst) {
    // LSZH's name is given here in Latin-1 and comes back from find as UTF-8. KJER and LIRA have
    // names but no row in the zone table, yet searches still find them.
    const std::map<std::string, std::string, std::less<>> names = {
        {"LIRF", "Rome Fiumicino"}, {"LSZH", "Z\xFCrich"}, {"LIML", "Milan Linate"},
        {"KJER", "Jerome County"}, {"LIRA", "Rome Ciampino"}};
    const zones::AirportZones zones = zones::AirportZones::parse(
        "icao,iata,country,latitude,longitude,zone\n"
        "LIML,LIN,IT,45.45,9.27,Europe/Rome\n"
        "LIRF,FCO,IT,41.8,12.25,Europe/Rome\n"
        "LSZH,ZRH,CH,47.46,8.55,Europe/Zurich\n",
        "test");
    // Only LIRF and LSZH have traffic counts, so busiest lists just those two, the larger count
    // first.
    const AirportDirectory airports(names, &zones, {{"LIRF", 10}, {"LSZH", 30}});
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
    // The prefix "LI" matches the ICAO codes LIML, LIRF and LIRA, but not LSZH or KJER.
    EXPECT_EQ(airports.search("LI", 10).size(), 3u);
    EXPECT_EQ(airports.search("LI", 10).at(0)->icao, "LIRF"); // traffic first among equals
    const auto busiest = airports.busiest(10);
    ASSERT_EQ(busiest.size(), 2u);
    EXPECT_EQ(busiest[0]->icao, "LSZH");
    EXPECT_EQ(busiest[1]->icao, "LIRF");
}

TEST(HallBoardSettings, AreReadAndWrittenInTheirOwnSectionKeepingTheOthers) {
    const quillby::test::TempDir dir;
    // The file has CRLF line ends and two other sections, and the write must leave this text
    // unchanged at the start of the file.
    const std::string before = "[Airport]\r\ndefault=LIRF\r\n\r\n[Other]\r\nkey=value\r\n";
    const auto file = dir.write("tavro.ini", before);
    // A file with no hall board section reads as the default settings.
    EXPECT_EQ(readHallBoardSettings(file), HallBoardSettings());
    HallBoardSettings settings;
    // One folder holds a space, and it still reads back unchanged.
    settings.trafficFolders = {"/a/b", "/c d/e"};
    settings.aircraftFolder = "/fs";
    settings.closedAfterMinutes = 15;
    settings.plainLook = true;
    settings.gmt = true;
    settings.airport = "LSZH";
    writeHallBoardSettings(file, settings);
    const std::string after = quillby::test::readFile(file);
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(readHallBoardSettings(file), settings);
    // A shorter list replaces the longer one, and no leftover entry reads back.
    settings.trafficFolders = {"/x"};
    writeHallBoardSettings(file, settings);
    EXPECT_EQ(readHallBoardSettings(file), settings);
    // A missing file also gives the defaults, among them 10 minutes for closing.
    EXPECT_EQ(readHallBoardSettings(dir / "missing.ini").closedAfterMinutes, 10);
}

} // namespace
} // namespace quillby::hallboard
