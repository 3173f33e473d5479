// The texts above a hall board: the airport, the clock and the zone line.
#include "hallview/BoardHeading.h"

#include <gtest/gtest.h>

namespace quillby::hallview {
namespace {

TEST(BoardHeading, NamesTheAirportAndTellsTheMomentInItsZoneOrInGmt) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build has no zone database: it knows GMT only";
#endif
    ReferenceTables reference;
    reference.names = {{"LIRF", "Rome Fiumicino"}, {"LIRU", "Roma Urbe"}};
    reference.zoneTable = zones::AirportZones::parse("icao,iata,country,latitude,longitude,zone\n"
                                                     "CYYT,YYT,CA,47.62,-52.75,America/St_Johns\n"
                                                     "LIRF,FCO,IT,41.8,12.25,Europe/Rome\n"
                                                     "VIDP,DEL,IN,28.57,77.1,Asia/Kolkata\n",
                                                     "test");
    BoardSource source;
    source.airports = AirportDirectory(reference.names, reference.zoneTableOrNull(), {});
    source.referenceTables = std::make_shared<const ReferenceTables>(std::move(reference));
    const std::int64_t wednesday8 = zones::gmtSeconds(2026, 12, 16, 8, 0) * 1000;
    const std::int64_t wednesday20 = zones::gmtSeconds(2026, 12, 16, 20, 0) * 1000;

    const struct {
        const BoardSource* source;
        const char* icao;
        bool gmt;
        std::int64_t momentMs;
        int pace; // 0: the computer's clock shows the moment
        BoardHeading heading;
    } cases[] = {
        {&source,
         "LIRF",
         false,
         wednesday8,
         0,
         {"Rome Fiumicino  LIRF / FCO", "09:00", "Wed 2026-12-16  Europe/Rome, GMT+1:00"}},
        {&source,
         "LIRF",
         true,
         wednesday8,
         0,
         {"Rome Fiumicino  LIRF / FCO", "08:00Z", "Wed 2026-12-16  GMT (Z)"}},
        // Offsets of half an hour, behind and ahead, the latter into the next day.
        {&source,
         "CYYT",
         false,
         wednesday8,
         0,
         {"CYYT", "04:30", "Wed 2026-12-16  America/St_Johns, GMT-3:30"}},
        {&source,
         "VIDP",
         false,
         wednesday20,
         0,
         {"VIDP", "01:30", "Thu 2026-12-17  Asia/Kolkata, GMT+5:30"}},
        // A name without a code of the zone table, or a code no table holds.
        {&source,
         "LIRU",
         false,
         wednesday8,
         0,
         {"Roma Urbe  LIRU", "08:00Z", "Wed 2026-12-16  GMT (Z): the airport's zone is unknown"}},
        {&source,
         "KXYZ",
         false,
         wednesday8,
         0,
         {"KXYZ", "08:00Z", "Wed 2026-12-16  GMT (Z): the airport's zone is unknown"}},
        {&source,
         "",
         false,
         wednesday8,
         0,
         {"No airport", "08:00Z", "Wed 2026-12-16  GMT (Z): the airport's zone is unknown"}},
        // Before anything is read.
        {nullptr, "LIRF", false, wednesday8, 0, {"LIRF", "08:00Z", "Wed 2026-12-16  GMT (Z)"}},
        // A clock set by the user, running as the clock runs or faster.
        {&source,
         "LIRF",
         false,
         wednesday8,
         1,
         {"Rome Fiumicino  LIRF / FCO", "09:00",
          "Wed 2026-12-16  Europe/Rome, GMT+1:00  (set clock)"}},
        {&source,
         "LIRF",
         true,
         wednesday8,
         4,
         {"Rome Fiumicino  LIRF / FCO", "08:00Z", "Wed 2026-12-16  GMT (Z)  (set clock, 4x)"}},
    };
    for (const auto& c : cases) {
        // A clock set by the user shows its moment whatever the computer's clock says.
        const std::int64_t computer = c.pace > 0 ? 0 : c.momentMs;
        BoardClock clock([computer] { return computer; });
        if (c.pace > 0) {
            clock.setMoment(c.momentMs);
            clock.setPace(c.pace);
        }
        const BoardHeading heading = boardHeading(c.source, c.icao, c.gmt, clock);
        EXPECT_EQ(heading.airport, c.heading.airport) << c.icao;
        EXPECT_EQ(heading.clock, c.heading.clock) << c.icao;
        EXPECT_EQ(heading.zone, c.heading.zone) << c.icao;
    }
}

} // namespace
} // namespace quillby::hallview
