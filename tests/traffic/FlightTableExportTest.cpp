#include "traffic/FlightTableExport.h"

#include "data/Schemas.h"
#include "data/TableFile.h"
#include "import/AircraftImport.h"
#include "import/FlightPlanImport.h"
#include "support/TableTexts.h"
#include "support/TempDir.h"
#include "support/TrafficTables.h"
#include "traffic/TrafficTestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace quillby::traffic {
namespace {

namespace ft = flightTable;

// The airlines of the titles, for the classic aircraft import.
class FixedAirlineSource : public AirlineSource {
public:
    explicit FixedAirlineSource(std::map<std::string, std::string, std::less<>> airlines)
        : m_airlines(std::move(airlines)) {}
    std::string_view GetAirline(std::string_view title) override {
        const auto found = m_airlines.find(title);
        return found == m_airlines.end() ? std::string_view() : std::string_view(found->second);
    }

private:
    std::map<std::string, std::string, std::less<>> m_airlines;
};

const std::map<std::string, std::string, std::less<>> kAirlines = {
    {"Boeing 737-400 Alitalia", "Alitalia"},
    {"Airbus A320 British Airways", "British Airways Limited"},
    {"Airbus A320 Air France", "Air France"},
};

// Lines of every shape the classic Convert > FlightPlan reads: daily lines of one and several
// legs, repeats within the day, legs across midnight, weekly lines, an aircraft without a line.
constexpr std::string_view kClassicPlans =
    "AC#1,I-DAAD,100%,24Hr,IFR,06:00:00,07:15:00,330,F,1106,LICC,07:55:00,09:10:00,330,F,1107,"
    "LIRF\n"
    "AC#2,G-ABCD,50%,8Hr,IFR,05:30:00,06:35:00,330,F,1100,LIML,23:15:00,01:20:00,330,F,1101,EGLL\n"
    "AC#3,F-GKAD,100%,WEEK,IFR,3/06:45:10,3/08:50:00,350,F,AF1,LFPG,6/23:30:00,0/01:30:00,350,F,"
    "AF2,LIRF\n"
    "AC#1,I-DAEK,100%,12Hr,VFR,20:00:00,22:00:00,90,R,33,EGLL,23:30:00,01:30:00,90,R,34,LIRF\n"
    "AC#7,N12345,100%,5Hr,IFR,01:00,02:00,90,F,7,KXYZ\n";

constexpr std::string_view kClassicAircraft = "AC#1,430,\"Boeing 737-400 Alitalia\"\n"
                                              "AC#2,430,\"Airbus A320 British Airways\"\n"
                                              "AC#3,450,\"Airbus A320 Air France\"\n";

TEST(FlightTableExportTest, GivesTheClassicRowsForTheLinesTheClassicImportReads) {
    FixedAirlineSource classicAirlines(kAirlines);
    NoProgress progress;
    const Table aircraftTable =
        importAircraft(TextLines(kClassicAircraft), classicAirlines, progress).table;
    const Table airports = quillby::test::airportFixture();

    test::FixedTitles titles(kAirlines);
    const TrafficSource sources[] = {test::setOf("", kClassicPlans, kClassicAircraft)};
    const TrafficReading reading = readTraffic(sources, test::withTitles(titles));
    ASSERT_EQ(reading.summary.planLinesSkipped, 0U);

    for (const int zoneOffset : {0, -2, 5, -13}) {
        const Table classic = importFlightPlans(aircraftTable, &airports, TextLines(kClassicPlans),
                                                "FlightPlans.TXT", zoneOffset, progress);
        const Table exported = exportFlightTable(reading.schedule, &airports, zoneOffset);
        EXPECT_EQ(quillby::test::rowTexts(exported), quillby::test::rowTexts(classic))
            << "zone offset " << zoneOffset;
        EXPECT_EQ(exported.rowCount(), 2U + 6U + 2U + 4U + 4U) << "zone offset " << zoneOffset;
    }
}

TEST(FlightTableExportTest, WritesTheNewFormsAsTheTimesAfterTheirMarks) {
    const TrafficSource sources[] = {test::setOf(
        "_X",
        "//FSXDAYS=TRUE\n"
        "AC#1,I-QAAA,100%,WEEK,IFR,6/23:00,@0/01:00,330,F,QA1,LIML,1/08:00,TNG1/09:00,330,F,QA2,"
        "LIRF\n",
        "AC#1,430,\"Boeing 737-400 Alitalia\"\n")};
    test::FixedTitles titles(kAirlines);
    const TrafficReading reading = readTraffic(sources, test::withTitles(titles));
    const Table airports = quillby::test::airportFixture();
    const Table table = exportFlightTable(reading.schedule, &airports, -1);
    // Sunday 23:00 GMT counted from Monday is Sunday (0) here; local time one hour on, the
    // weekday kept as the classic import keeps it.
    EXPECT_EQ(quillby::test::rowTexts(table),
              (std::vector<std::string>{
                  "LIRF|Roma Fiumicino|LIML|Milano Linate|Alitalia|QA1|00:00|02:00||0|1||",
                  "LIML|Milano Linate|LIRF|Roma Fiumicino|Alitalia|QA2|09:00|10:00||2|2||",
              }));
}

// A large folder is written set by set, its rows going to the file in parts as they come and
// each set's occurrences let go once its rows are made: the file holds the same bytes as the
// table made whole.
TEST(FlightTableExportTest, WrittenSetBySetTheFileHoldsTheSameBytes) {
    std::string plans;
    for (int copy = 0; copy < 2000; ++copy) {
        plans += kClassicPlans;
    }
    const TrafficSource sources[] = {test::setOf("_A", plans, kClassicAircraft),
                                     test::setOf("_B", plans, kClassicAircraft),
                                     test::setOf("_C", kClassicPlans, kClassicAircraft)};
    test::FixedTitles titles(kAirlines);
    const Table airports = quillby::test::airportFixture();
    const quillby::test::TempDir dir;

    const Table whole =
        exportFlightTable(readTraffic(sources, test::withTitles(titles)).schedule, &airports, 2);
    ASSERT_GT(whole.rowCount(), 65536U); // more than one part
    writeTableFile(whole, dir / "whole.cds");

    FlightTableFile file(&airports, 2, dir / "sets.cds");
    TrafficReader reader(test::withTitles(titles));
    for (const TrafficSource& source : sources) {
        reader.readSet(source);
        file.add(reader.schedule());
        reader.schedule().clearOccurrences();
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "sets.cds")); // not before the commit
    file.commit();
    EXPECT_EQ(std::move(reader).finish().summary.occurrences, whole.rowCount());
    EXPECT_EQ(file.rowCount(), whole.rowCount());
    EXPECT_EQ(readWholeFile(dir / "sets.cds", kTableFileLimit),
              readWholeFile(dir / "whole.cds", kTableFileLimit));
}

} // namespace
} // namespace quillby::traffic
