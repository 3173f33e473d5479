// The airline table Quillby ships, and the airline a traffic file or aircraft.cfg means.
#include "airlines/AirlineTable.h"

#include "support/MessageOf.h"

#include <gtest/gtest.h>
#include <string>

namespace quillby::airlines {
namespace {

const AirlineTable& shippedAirlines() {
    static const AirlineTable table =
        AirlineTable::read(std::string(QUILLBY_SHIPPED_DATA_DIR) + "/Airlines.csv");
    return table;
}

TEST(AirlineTableTest, FindsWellKnownAirlinesByCallsignNameOrDesignator) {
    struct Case {
        const char* written;
        const char* name;
        const char* designator;
    };
    const Case cases[] = {
        // Callsigns, as aircraft.cfg's atc_airline writes them.
        {"SPEEDBIRD", "British Airways", "BA"},
        {"AIRFRANS", "Air France", "AF"},
        {"SPRINGBOK", "South African Airways", "SA"},
        {"SHAMROCK", "Aer Lingus", "EI"},
        {"SWISS", "Swiss International Air Lines", "LX"},
        {"LUFTHANSA", "Lufthansa", "LH"},
        {"KLM", "KLM Royal Dutch Airlines", "KL"},
        {"JAPANAIR", "Japan Airlines", "JL"},
        {"CLIPPER", "Pan American World Airways", "PA"}, // defunct, and the only one
        // A defunct airline whose callsign is its name: the traffic of 2002 means Swissair.
        {"SWISSAIR", "Swissair", "SR"},
        {"Swiss Air", "Swissair", "SR"},
        // Names, as some packages write them; case, spaces and punctuation do not count.
        {"Alitalia", "Alitalia", "AZ"},
        {"Air France", "Air France", "AF"},
        {"aer-lingus", "Aer Lingus", "EI"},
        {"speedbird", "British Airways", "BA"},
        // ICAO designators, as FlightGear's traffic gives them.
        {"AAL", "American Airlines", "AA"},
        {"DLH", "Lufthansa", "LH"},
        {"SWR", "Swiss International Air Lines", "LX"}, // Swissair's too: Swiss still flies
        {"JAL", "Japan Airlines", "JL"}, // also Japan Airlines Domestic's, which no longer flies
        // A callsign two airlines share: the one that still flies, unless the text is the
        // defunct one's name as well.
        {"ROYAL NEPAL", "Nepal Airlines", "RA"},
        {"Royal Nepal Airlines", "Royal Nepal Airlines", "RA"},
        {"WINAIR", "Winair", "WNA"}, // Windward Islands Airways flies as WINAIR too
        // Two that still fly: the first in the table.
        {"VIRGIN", "Virgin Atlantic Airways", "VS"},
        // Airlines of the simulator's days that OpenFlights lacks, added by the generator:
        // "Crossair" is not the British Cross Aviation, whose callsign is CROSSAIR.
        {"Crossair", "Crossair", "LX"},
        {"SABENA", "Sabena", "SN"},
        {"OLYMPIC", "Olympic Airlines", "OA"},
        {"Olympic Airways", "Olympic Airways", "OA"},
        // Not in the table: the text as written, without a designator.
        {"Quillby Air Taxi", "Quillby Air Taxi", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const FoundAirline found = shippedAirlines().lookUp(c.written);
        EXPECT_EQ(found.name, c.name);
        EXPECT_EQ(found.designator, c.designator);
        EXPECT_EQ(found.airline == nullptr, std::string(c.designator).empty());
    }
}

TEST(AirlineTableTest, TheShippedTableKeepsDefunctAirlinesAndNoPlaceholders) {
    std::size_t defunct = 0;
    for (const Airline& airline : shippedAirlines().airlines()) {
        defunct += airline.active ? 0 : 1;
        EXPECT_NE(airline.name, "Unknown");
        EXPECT_FALSE(airline.iata.empty() && airline.icao.empty() && airline.callsign.empty())
            << airline.name;
    }
    EXPECT_GT(shippedAirlines().airlines().size(), 6000u);
    EXPECT_GT(defunct, 4000u);
}

TEST(AirlineTableTest, OfEqualMatchesPrefersAnIataDesignatorThenACallsignThenTheTableOrder) {
    const AirlineTable table = AirlineTable::parse("name,iata,icao,callsign,country,active\n"
                                                   "Alpha Cargo,,ALC,ALPHA,,Y\n"
                                                   "Alpha Lines,AL,ALF,ALPHA,,Y\n"
                                                   "Beta,,BET,GAMMA,,Y\n"
                                                   "Gamma,,GAM,DELTA,,Y\n"
                                                   "Delta One,D1,DLO,EPSILON,,Y\n"
                                                   "Delta Two,D2,DLT,EPSILON,,Y\n",
                                                   "a.csv");
    EXPECT_EQ(table.find("Alpha")->name, "Alpha Lines"); // the one with an IATA designator
    EXPECT_EQ(table.find("GAMMA")->name, "Beta");        // a callsign before a name
    EXPECT_EQ(table.find("Epsilon")->name, "Delta One"); // the first in the table
    EXPECT_EQ(table.find("Omega"), nullptr);
}

TEST(AirlineTableTest, ShowsFlightNumbersWithTheDesignator) {
    struct Case {
        const char* airline;
        const char* number;
        const char* shown;
    };
    const Case cases[] = {
        {"SPEEDBIRD", "303", "BA 303"},
        {"LUFTHANSA", "222", "LH 222"},
        {"WINAIR", "12", "WNA 12"},         // no IATA designator: the ICAO one
        {"Quillby Air Taxi", "571", "571"}, // no airline known
        {"SPEEDBIRD", "BA303", "BA303"},    // the number has its designator already
        {"SPEEDBIRD", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(flightDisplayNumber(shippedAirlines().find(c.airline), c.number), c.shown)
            << c.airline << " " << c.number;
        // The same from the designator a board's table keeps.
        EXPECT_EQ(flightDisplayNumber(shippedAirlines().lookUp(c.airline).designator, c.number),
                  c.shown)
            << c.airline << " " << c.number;
    }
}

TEST(AirlineTableTest, AWrongLineIsAnErrorNamingFileAndLine) {
    const std::string header = "name,iata,icao,callsign,country,active\n";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"name,iata,icao\n", "'a.csv', line 1: the first line is not "
                             "\"name,iata,icao,callsign,country,active\""},
        {header + "Alitalia,AZ,AZA,ALITALIA,Italy\n",
         "'a.csv', line 2: 6 fields expected, 5 found"},
        {header + "\n\"Air, France,AF,AFR,AIRFRANS,France,Y\n",
         "'a.csv', line 3: a quoted field is not closed"},
        {header + ",AZ,AZA,ALITALIA,Italy,Y\n", "'a.csv', line 2: the airline has no name"},
        {header + "Alitalia,AZA,AZA,ALITALIA,Italy,Y\n",
         "'a.csv', line 2: 'AZA' is not an IATA designator (two capital letters or digits)"},
        {header + "Alitalia,AZ,az1,ALITALIA,Italy,Y\n",
         "'a.csv', line 2: 'az1' is not an ICAO designator (three capital letters)"},
        {header + "Alitalia,AZ,AZA,ALITALIA,Italy,yes\n",
         "'a.csv', line 2: 'yes' says neither Y nor N (whether the airline still flies)"},
        {header + "Alitalia\xE0,AZ,AZA,ALITALIA,Italy,Y\n",
         "'a.csv', line 2: the line is not UTF-8 text"},
        {header, "'a.csv' lists no airline"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quillby::test::messageOf([&] { (void)AirlineTable::parse(c.text, "a.csv"); }),
                  c.message);
    }
}

TEST(AirlineTableTest, ReadsQuotedFieldsAndGivesNamesInTheCodePage) {
    const AirlineTable table =
        AirlineTable::parse("\xEF\xBB\xBFname,iata,icao,callsign,country,active\r\n"
                            "\"Aerovías \"\"DAP\"\", S.A.\",,DAP,DAP,Chile,N\r\n",
                            "a.csv");
    const Airline* airline = table.find("dap");
    ASSERT_NE(airline, nullptr);
    EXPECT_EQ(airline->name, "Aerov\xED"
                             "as \"DAP\", S.A.");
    EXPECT_FALSE(airline->active);
    // By its name in the code page.
    EXPECT_EQ(table
                  .lookUp("Aerov\xED"
                          "as DAP S.A.")
                  .designator,
              "DAP");
}

} // namespace
} // namespace quillby::airlines
