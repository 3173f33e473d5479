#include "zones/AirportZones.h"

#include "platform/Error.h"
#include "support/MessageOf.h"
#include "zones/LocalTime.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace quillby::zones {
namespace {

const AirportZones& shippedTable() {
    static const AirportZones table =
        AirportZones::read(std::string(QUILLBY_SHIPPED_DATA_DIR) + "/AirportZones.csv");
    return table;
}

// Well-known airports of every continent, several beside a zone or country border.
TEST(AirportZonesTest, GivesTheZoneOfWellKnownAirports) {
    struct Case {
        const char* icao;
        const char* iata;
        const char* country;
        const char* zone;
    };
    const Case cases[] = {
        {"LIRF", "FCO", "IT", "Europe/Rome"},
        {"EGLL", "LHR", "GB", "Europe/London"},
        {"LFSB", "BSL", "FR", "Europe/Paris"},    // on the Swiss border, on French soil
        {"LSGG", "GVA", "CH", "Europe/Zurich"},   // on the French border
        {"EDDT", "TXL", "DE", "Europe/Berlin"},   // a code of 2001, from the historic list
        {"LPPD", "PDL", "PT", "Atlantic/Azores"}, // an hour behind the mainland
        {"GCLP", "LPA", "ES", "Atlantic/Canary"}, // an hour behind Madrid
        {"UUEE", "SVO", "RU", "Europe/Moscow"},
        {"KJFK", "JFK", "US", "America/New_York"},
        {"KGRB", "GRB", "US", "America/Chicago"},
        {"KIND", "IND", "US", "America/Indiana/Indianapolis"},
        {"KELP", "ELP", "US", "America/Denver"},        // El Paso, across from Ciudad Juárez
        {"MMCS", "CJS", "MX", "America/Ciudad_Juarez"}, // Ciudad Juárez, across from El Paso
        {"KPHX", "PHX", "US", "America/Phoenix"},       // no daylight-saving time
        {"CYQX", "YQX", "CA", "America/St_Johns"},      // half an hour off
        {"PHNL", "HNL", "US", "Pacific/Honolulu"},
        {"SBGR", "GRU", "BR", "America/Sao_Paulo"},
        {"SAEZ", "EZE", "AR", "America/Argentina/Buenos_Aires"},
        {"SCEL", "SCL", "CL", "America/Santiago"},
        {"FAOR", "JNB", "ZA", "Africa/Johannesburg"},
        {"HECA", "CAI", "EG", "Africa/Cairo"},
        {"HKJK", "NBO", "KE", "Africa/Nairobi"},
        {"DNMM", "LOS", "NG", "Africa/Lagos"},
        {"OMDB", "DXB", "AE", "Asia/Dubai"},
        {"VIDP", "DEL", "IN", "Asia/Kolkata"},
        {"ZBAA", "PEK", "CN", "Asia/Shanghai"},
        {"RJTT", "HND", "JP", "Asia/Tokyo"},
        {"WSSS", "SIN", "SG", "Asia/Singapore"},
        {"UHPP", "PKC", "RU", "Asia/Kamchatka"},
        {"YSSY", "SYD", "AU", "Australia/Sydney"},
        {"YBCG", "OOL", "AU",
         "Australia/Brisbane"}, // Gold Coast, on the border with New South Wales
        {"NZAA", "AKL", "NZ", "Pacific/Auckland"},
        {"NZSP", "", "AQ", "Antarctica/McMurdo"}, // the South Pole keeps New Zealand's time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icao);
        const AirportZone* airport = shippedTable().find(c.icao);
        ASSERT_NE(airport, nullptr);
        EXPECT_EQ(airport->iata, c.iata);
        EXPECT_EQ(airport->country, c.country);
        EXPECT_EQ(airport->zone, c.zone);
    }
    EXPECT_EQ(shippedTable().find("XXXX"), nullptr);
}

// A city's name alone where one of its airports has airline service, followed by which airport
// where several have; Windows-1252 capitals.
TEST(AirportZonesTest, GivesTheShortNamesOfCitiesWithOneAndWithSeveralAirports) {
    struct Case {
        const char* icao;
        const char* city;
        const char* shortName;
    };
    const Case cases[] = {
        {"LFPG", "Paris", "PARIS CDG"},
        {"LFPO", "Paris", "PARIS ORLY"}, // a name of one short word reads better than ORY
        {"EGLL", "London", "LONDON LHR"},
        {"EGKK", "London", "LONDON LGW"},
        {"EGGW", "London", "LONDON LUTON"}, // in Luton, named for London
        {"EGLC", "London", "LONDON CITY"},
        {"KJFK", "New York", "NEW YORK JFK"},
        {"KLGA", "New York", "NEW YORK LGA"},
        {"KEWR", "Newark", "NEWARK"},
        {"LIMC", "Milan", "MILAN MXP"},    // in Ferno, named "Milan Malpensa"
        {"LIML", "Milan", "MILAN LIN"},    // in Segrate, named "Milano Linate"
        {"LIME", "Bergamo", "BERGAMO"},    // in Orio al Serio
        {"RJAA", "Tokyo", "TOKYO NARITA"}, // in Narita
        {"RJTT", "Tokyo", "TOKYO HANEDA"},
        {"MMMX", "Mexico City", "MEXICO CITY"}, // named for Benito Juárez
        {"MMSM", "Mexico City", "MEXICO CITY NLU"},
        {"EDDF", "Frankfurt", "FRANKFURT"}, // not the "Main" of Frankfurt am Main
        {"EDFH", "Frankfurt", "FRANKFURT HAHN"},
        // A closed field and the one that took its IATA code are one airport to a traveller.
        {"LGAV", "Athens", "ATHENS"},
        {"LGAT", "Athens", "ATHENS"}, // Hellinikon, a code of 2001
        {"VHHH", "Hong Kong", "HONG KONG"},
        {"VHHX", "Hong Kong", "HONG KONG"},           // Kai Tak
        {"FAOR", "Johannesburg", "JOHANNESBURG JNB"}, // beside Lanseria; FAJS was its code
        {"FAJS", "Johannesburg", "JOHANNESBURG JNB"},
        {"SBGR", "S\xE3o Paulo", "S\xC3O PAULO GRU"},
        {"SBSP", "S\xE3o Paulo", "S\xC3O PAULO CGH"},
        {"UUEE", "Moscow", "MOSCOW SVO"},
        {"UUDD", "Moscow", "MOSCOW DME"},
        {"UUWW", "Moscow", "MOSCOW VKO"},
        {"LIRF", "Rome", "ROME FCO"},
        {"EDDM", "Munich", "MUNICH"},
        {"LSZH", "Z\xFCrich", "Z\xDCRICH"},
        {"EDDT", "Berlin", "BERLIN TEGEL"}, // a code of 2001, beside Schönefeld and Tempelhof
        {"EDDB", "Berlin", "BERLIN SXF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icao);
        const AirportZone* airport = shippedTable().find(c.icao);
        ASSERT_NE(airport, nullptr);
        EXPECT_EQ(airport->city, c.city);
        EXPECT_EQ(airport->shortName, c.shortName);
    }
}

TEST(AirportZonesTest, EveryZoneOfTheTableIsInTheSystemDatabase) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build has no zone database: it knows GMT only";
#endif

    std::set<std::string> zones;
    for (const AirportZone& airport : shippedTable().airports()) {
        zones.emplace(airport.zone);
    }
    EXPECT_GT(shippedTable().airports().size(), 20000u);
    for (const std::string& zone : zones) {
        EXPECT_TRUE(LocalZone::find(zone).has_value()) << zone;
    }
}

TEST(AirportZonesTest, AWrongLineIsAnErrorNamingFileAndLine) {
    const std::string header = "icao,iata,country,latitude,longitude,zone\n";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"icao,zone\n", "'z.csv', line 1: the first line is not"},
        {header + "LIRF,FCO,IT,41.8,12.25\n", "'z.csv', line 2: 6 fields expected, 5 found"},
        {header + "\nLIRF,FCO,IT,141.8,12.25,Europe/Rome\n",
         "'z.csv', line 3: '141.8,12.25' is not a position in degrees"},
        {header + "LIRF,FCO,IT,41.8,12.25,\n", "'z.csv', line 2: the time zone is empty"},
        {"icao,iata,country,latitude,longitude,zone,city,short_name\n"
         "LIRF,FCO,IT,41.8,12.25,Europe/Rome\n",
         "'z.csv', line 2: 8 fields expected, 6 found"},
    };
    for (const Case& c : cases) {
        const std::string message =
            test::messageOf([&] { (void)AirportZones::parse(c.text, "z.csv"); });
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    }
}

TEST(AirportZonesTest, ReadsCitiesInTheCodePageAndATableWithoutThem) {
    const AirportZones table = AirportZones::parse(
        "icao,iata,country,latitude,longitude,zone,city,short_name\n"
        "SBSP,CGH,BR,-23.6277,-46.6546,America/Sao_Paulo,S\xC3\xA3o Paulo,S\xC3\x83O PAULO CGH\n",
        "z.csv");
    EXPECT_EQ(table.find("SBSP")->city, "S\xE3o Paulo");
    EXPECT_EQ(table.find("SBSP")->shortName, "S\xC3O PAULO CGH");
    const AirportZones withoutCities = AirportZones::parse(
        "icao,iata,country,latitude,longitude,zone\nLIRF,FCO,IT,41.8,12.25,Europe/Rome\n", "z.csv");
    EXPECT_EQ(withoutCities.find("LIRF")->shortName, "");
    EXPECT_EQ(withoutCities.find("LIRF")->zone, "Europe/Rome");
}

TEST(AirportZonesTest, ReadsCrLfLinesInAnyOrder) {
    const AirportZones table = AirportZones::parse(
        "icao,iata,country,latitude,longitude,zone\r\nLIRF,FCO,IT,41.8045,12.2520,Europe/Rome\r\n"
        "EGLL,LHR,GB,51.4707,-0.4599,Europe/London\r\n",
        "z.csv");
    ASSERT_NE(table.find("EGLL"), nullptr);
    EXPECT_DOUBLE_EQ(table.find("EGLL")->longitude, -0.4599);
    EXPECT_EQ(table.find("LIRF")->zone, "Europe/Rome");
}

} // namespace
} // namespace quillby::zones
