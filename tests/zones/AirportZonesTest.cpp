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

TEST(AirportZonesTest, EveryZoneOfTheTableIsInTheSystemDatabase) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build has no zone database: it knows GMT only";
#endif

    std::set<std::string> zones;
    for (const AirportZone& airport : shippedTable().airports()) {
        zones.insert(airport.zone);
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
    };
    for (const Case& c : cases) {
        const std::string message =
            test::messageOf([&] { (void)AirportZones::parse(c.text, "z.csv"); });
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    }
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
