// The shipped reference tables: read once from the files given, and the zone a board's times are
// shown in, with why it is GMT when it is.
#include "hallview/ReferenceTables.h"

#include "data/TableFile.h"
#include "support/MessageOf.h"
#include "support/TempDir.h"
#include "support/TrafficTables.h"

#include <gtest/gtest.h>

namespace quillby::hallview {
namespace {

constexpr const char* kZones = "icao,iata,country,latitude,longitude,zone\n"
                               "LIML,LIN,IT,45.45,9.27,Europe/Rome\n"
                               "LIRF,FCO,IT,41.8,12.25,Europe/Rome\n"
                               "ZZMA,,XX,0,0,Mars/Olympus_Mons\n";

TEST(ReferenceTables, AreReadFromTheFilesGivenAndLeaveOutWhatIsNotThere) {
    const quillby::test::TempDir dir;
    const auto zoneFile = dir.write("AirportZones.csv", kZones);
    const auto airportList = dir / "Airport.cds";
    writeTableFile(quillby::test::airportFixture(), airportList);

    const ReferenceTables both = loadReferenceTables({airportList, zoneFile});
    EXPECT_EQ(both.nameOf("LIML"), "Milano Linate");
    EXPECT_EQ(both.nameOf("KXYZ"), std::nullopt);
    ASSERT_NE(both.zoneTableOrNull(), nullptr);
    EXPECT_EQ(both.zoneTableOrNull()->find("LIRF")->iata, "FCO");
    EXPECT_EQ(both.airportList, airportList);
    EXPECT_EQ(both.namesProblem, "");

    const ReferenceTables none = loadReferenceTables({dir / "none.cds", dir / "none.csv"});
    EXPECT_TRUE(none.names.empty());
    EXPECT_EQ(none.zoneTableOrNull(), nullptr);
    EXPECT_EQ(none.airportList, "");
    EXPECT_EQ(none.namesProblem, "");

    // A board goes on without names; a broken zone table stops it.
    const auto notATable = dir.write("notes.cds", "not a table");
    const ReferenceTables unreadable = loadReferenceTables({notATable, zoneFile});
    EXPECT_TRUE(unreadable.names.empty());
    EXPECT_EQ(unreadable.airportList, notATable);
    EXPECT_EQ(unreadable.namesProblem, "'" + notATable.string() + "' is not a table file");
    const auto brokenZones = dir.write("broken.csv", "icao,iata,country,latitude,longitude,zone\n"
                                                     "LIRF,FCO,IT,41.8,Europe/Rome\n");
    EXPECT_EQ(quillby::test::messageOf([&] {
                  loadReferenceTables({airportList, brokenZones});
              }),
              "'" + brokenZones.string() + "', line 2: 6 fields expected, 5 found");
}

TEST(ReferenceTables, ShowTheAirportsOwnZoneOrGmtSayingWhy) {
    const quillby::test::TempDir dir;
    const ReferenceTables tables = loadReferenceTables({{}, dir.write("zones.csv", kZones)});
    const ReferenceTables withoutZones;
    using Why = ShownZone::Why;
    const struct {
        const ReferenceTables& tables;
        const char* icao;
        bool gmt;
        Why why;
        const char* zone;
    } cases[] = {
        {tables, "LIRF", true, Why::kGmt, "GMT"},
        {withoutZones, "LIRF", false, Why::kNoZoneTable, "GMT"},
        {tables, "KXYZ", false, Why::kUnknownAirport, "GMT"},
        {tables, "ZZMA", false, Why::kZoneNotInTzdata, "GMT"},
#ifndef _WIN32 // the Windows build has no zone database: it knows GMT only
        {tables, "LIRF", false, Why::kAirport, "Europe/Rome"},
#endif
    };
    for (const auto& c : cases) {
        const ShownZone shown = c.tables.shownZone(c.icao, c.gmt);
        EXPECT_EQ(shown.why, c.why) << c.icao << (c.gmt ? " in GMT" : "");
        EXPECT_EQ(shown.zone.name(), c.zone) << c.icao;
        EXPECT_EQ(shown.known(), c.why == Why::kAirport) << c.icao;
    }
    // The zone table's row, for a message that names the zone the system lacks.
    ASSERT_NE(tables.shownZone("ZZMA", false).airport, nullptr);
    EXPECT_EQ(tables.shownZone("ZZMA", false).airport->zone, "Mars/Olympus_Mons");
}

} // namespace
} // namespace quillby::hallview
