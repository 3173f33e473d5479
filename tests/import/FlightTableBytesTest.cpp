// The flight table file an import writes, byte for byte: the rows, the order in which each
// column meets its distinct values and the encoding all show in the bytes, so any change to how
// the import fills the table that moves one of them shows here.
#include "data/TableFile.h"
#include "import/FlightPlanImport.h"
#include "support/TempDir.h"
#include "support/TrafficTables.h"

#include <gtest/gtest.h>
#include <string>

namespace quillby {
namespace {

// Every period form (daily, every 12, 8, 7, 5 and 3 hours, hexadecimal, 0, above a day,
// weekly), times that cross midnight when moved to local time, every weekday digit, an empty
// weekday field and times that are no "hh:mm:ss".
constexpr std::string_view kLines =
    "AC#1,I-BIXA,25%,24Hr,IFR,06:15:00,08:05:00,290,F,0123,EGLL,09:30:00,10:45:00,250,F,0124,"
    "LFPG,12:00:00,13:55:00,310,F,0125,LIRF\r\n"
    "AC#2,G-EUPA,50%,12Hr,IFR,23:00:00,00:20:00,120,F,0456,EGLL\r\n"
    "AC#1000,N123AB,25%,8Hr,IFR,05:00:00,06:10:00,090,R,0031,LIML,14:00:00,15:05:00,090,R,0032,"
    "KXYZ\r\n"
    "AC#3,F-GKXA,10%,7Hr,IFR,00:30:00,01:45:00,330,F,7700,LFPG\r\n"
    "AC#3,F-GKXA,10%,5Hr,IFR,01:10:00,02:55:00,330,F,7710,LIRF\r\n"
    "AC#2,G-EUPA,50%,3Hr,IFR,00:00:00,23:59:00,120,F,0457,EGLL\r\n"
    "AC#2,G-EUPA,50%,$CHr,IFR,06:00 AM,08:05 PM,120,F,0458,EGLL\r\n"
    "AC#1,I-BIXB,25%,0Hr,IFR,18:00:00,19:15:00,250,F,0130,LFPG\r\n"
    "AC#1,I-BIXB,25%,30Hr,IFR,21:00:00,22:05:00,250,F,0131,LIRF\r\n"
    "AC#3,F-GKXA,10%,WEEK,IFR,0/00:45:10,0/02:40:00,330,F,7701,LFPG,1/22:30:00,2/00:25:00,330,F,"
    "7702,LIRF,3/01:00:00,3/03:00:00,330,F,7703,LFPG,4/12:00:00,4/13:00:00,330,F,7704,LIRF,"
    "5/23:30:00,6/01:20:00,330,F,7705,EGLL,6/10:00:00,6/11:00:00,330,F,7706,LIRF\r\n"
    "AC#4,N4,1%,24Hr,IFR,LIRF\r\n";

// Times that are no "hh:mm:ss" and an empty weekly field are stored as written when they do
// not move.
constexpr std::string_view kLinesAsWritten =
    "AC#1,I-BIXA,25%,24Hr,IFR,6:05:00,8:5,290,F,0123,EGLL,,10:45:00,250,F,0124,LFPG\r\n"
    "AC#3,F-GKXA,10%,WEEK,IFR,6/10:00:00,,330,F,7706,LIRF,6,0/,330,F,7707,LFPG\r\n";

std::string importedBytes(std::string_view text, int zoneOffset) {
    NoProgress progress;
    const Table airports = test::airportFixture();
    const Table table = importFlightPlans(test::aircraftFixture(), &airports, TextLines(text),
                                          "FlightPlans.TXT", zoneOffset, progress);
    const test::TempDir dir;
    writeTableFile(table, dir / "flight.cds");
    return test::readFile(dir / "flight.cds");
}

TEST(FlightTableBytes, AreThoseOfTheImportedRowsAtEveryZoneOffset) {
    const struct {
        std::string_view text;
        int zoneOffset;
        std::string_view expected;
    } cases[] = {
        {kLines, -2, "tables/flight-import-east.cds"},
        {kLines, 5, "tables/flight-import-west.cds"},
        {kLines, 0, "tables/flight-import-gmt.cds"},
        {kLinesAsWritten, 0, "tables/flight-import-as-written.cds"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(importedBytes(c.text, c.zoneOffset), test::readFile(test::fixture(c.expected)))
            << c.expected;
    }
}

} // namespace
} // namespace quillby
