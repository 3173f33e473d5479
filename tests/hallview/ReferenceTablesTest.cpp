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

// Three rows for zone lookups: two airports in Europe/Rome, and ZZMA with an empty IATA code and a
// zone name the shown-zone test expects the zone database to lack.
constexpr const char* kZones = "icao,iata,country,latitude,longitude,zone\n"
                               "LIML,LIN,IT,45.45,9.27,Europe/Rome\n"
                               "LIRF,FCO,IT,41.8,12.25,Europe/Rome\n"
                               "ZZMA,,XX,0,0,Mars/Olympus_Mons\n";

TEST(ReferenceTables, AreReadFromTheFilesGivenAndLeaveOutWhatIsNotThere) {
    const quillby::test::TempDir dir;
    const auto zoneFile = dir.write("AirportZones.csv", kZones);
    const auto airportList = dir / "Airport.cds";
    // The airport list is written from the shared fixture as a real table file, so the names below
    // come from that fixture and not from the CSV.
    writeTableFile(quillby::test::airportFixture(), airportList);

    // Names come from the airport list and zones from the CSV; an ICAO code in neither gives
    // nullopt rather than an empty name.
    const ReferenceTables both = loadReferenceTables({airportList, zoneFile});
    EXPECT_EQ(both.nameOf("LIML"), "Milano Linate");
    EXPECT_EQ(both.nameOf("KXYZ"), std::nullopt);
    ASSERT_NE(both.zoneTableOrNull(), nullptr);
    EXPECT_EQ(both.zoneTableOrNull()->find("LIRF")->iata, "FCO");
    EXPECT_EQ(both.airportList, airportList);
    EXPECT_EQ(both.namesProblem, "");

    // Files that are not there are not a problem: nothing loads, namesProblem stays empty and
    // airportList is left empty rather than kept as the missing path.
    const ReferenceTables none = loadReferenceTables({dir / "none.cds", dir / "none.csv"});
    EXPECT_TRUE(none.names.empty());
    EXPECT_EQ(none.zoneTableOrNull(), nullptr);
    EXPECT_EQ(none.airportList, "");
    EXPECT_EQ(none.namesProblem, "");

    // A board goes on without names; a broken zone table stops it.
    const auto notATable = dir.write("notes.cds", "not a table");
    // A file that exists but is not a table keeps its path in airportList and reports the problem
    // in namesProblem, while loading still returns.
    const ReferenceTables unreadable = loadReferenceTables({notATable, zoneFile});
    EXPECT_TRUE(unreadable.names.empty());
    EXPECT_EQ(unreadable.airportList, notATable);
    EXPECT_EQ(unreadable.namesProblem, "'" + notATable.string() + "' is not a table file");
    // The second row has five fields, one short of the header's six.
    const auto brokenZones = dir.write("broken.csv", "icao,iata,country,latitude,longitude,zone\n"
                                                     "LIRF,FCO,IT,41.8,Europe/Rome\n");
    // Unlike the names, a bad zone table makes loadReferenceTables throw; the message names the
    // file, the line and both field counts.
    EXPECT_EQ(quillby::test::messageOf([&] {
                  loadReferenceTables({airportList, brokenZones});
              }),
              "'" + brokenZones.string() + "', line 2: 6 fields expected, 5 found");
}

TEST(ReferenceTables, ShowTheAirportsOwnZoneOrGmtSayingWhy) {
    const quillby::test::TempDir dir;
    const ReferenceTables tables = loadReferenceTables({{}, dir.write("zones.csv", kZones)});
    // Default-constructed tables hold no zone table, which is the kNoZoneTable case.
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
    // Every case except kAirport falls back to a zone named GMT, and known() is true only for
    // kAirport, even when GMT was asked for on purpose.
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

// Airlines and cities are optional: without their tables a board shows what the traffic writes,
// and the reason names the file (and the line).
TEST(ReferenceTables, LookUpAirlinesAndCitiesOrSayWhyTheyCannot) {
    const quillby::test::TempDir dir;
    const auto zonesWithCities =
        dir.write("zones.csv", "icao,iata,country,latitude,longitude,zone,city,short_name\n"
                               "LFPO,ORY,FR,48.7233,2.3794,Europe/Paris,Paris,PARIS ORLY\n");
    const auto airlineFile = dir.write("airlines.csv", "name,iata,icao,callsign,country,active\n"
                                                       "British Airways,BA,BAW,SPEEDBIRD,,Y\n");
    // The third path is the airline table; airlineOf looks airlines up by callsign, as SPEEDBIRD
    // shows.
    const ReferenceTables tables = loadReferenceTables({{}, zonesWithCities, airlineFile});
    EXPECT_EQ(tables.airlinesProblem, "");
    EXPECT_EQ(tables.airlineOf("SPEEDBIRD").name, "British Airways");
    EXPECT_EQ(tables.airlineOf("SPEEDBIRD").designator, "BA");
    // A callsign not in the table comes back as the airline's name unchanged.
    EXPECT_EQ(tables.airlineOf("Sabena").name, "Sabena");
    EXPECT_EQ(tables.cityShortNameOf("LFPO"), "PARIS ORLY");
    EXPECT_EQ(tables.cityShortNameOf("LFPG"), std::nullopt);
    EXPECT_EQ(tables.cityOf("LFPO"), "Paris");
    EXPECT_EQ(tables.cityOf("LFPG"), std::nullopt);

    // A zone table without cities, and no airline table.
    const ReferenceTables without =
        loadReferenceTables({{}, dir.write("old.csv", kZones), dir / "none.csv"});
    EXPECT_EQ(without.cityShortNameOf("LIRF"), std::nullopt);
    EXPECT_EQ(without.cityOf("LIRF"), std::nullopt);
    EXPECT_FALSE(without.airlineTable.has_value());
    EXPECT_EQ(without.airlinesProblem,
              "Cannot find the airline table \"" + (dir / "none.csv").string() + "\"");
    EXPECT_EQ(without.airlineOf("SPEEDBIRD").name, "SPEEDBIRD");
    EXPECT_EQ(without.airlineOf("SPEEDBIRD").designator, "");

    // The third row has five fields, so the whole airline table is dropped, including the good
    // British Airways row.
    const auto damaged = dir.write("damaged.csv", "name,iata,icao,callsign,country,active\n"
                                                  "British Airways,BA,BAW,SPEEDBIRD,,Y\n"
                                                  "Alitalia,AZ,AZA,ALITALIA,Italy\n");
    const ReferenceTables unreadable = loadReferenceTables({{}, zonesWithCities, damaged});
    EXPECT_FALSE(unreadable.airlineTable.has_value());
    EXPECT_EQ(unreadable.airlinesProblem,
              "'" + damaged.string() + "', line 3: 6 fields expected, 5 found");
    // The airline failure leaves the zone table and its city names loaded.
    EXPECT_EQ(unreadable.cityShortNameOf("LFPO"), "PARIS ORLY"); // the zone table stands
}

} // namespace
} // namespace quillby::hallview
