#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillby::zones {

// One row of the airports' time-zone table that Quillby ships beside its airport list.
struct AirportZone {
    // The texts view the table's own storage: they live as long as the table.
    std::string_view icao;
    std::string_view iata;    // empty when the airport has none
    std::string_view country; // ISO 3166 code
    double latitude = 0;      // degrees, north positive
    double longitude = 0;     // degrees, east positive
    std::string_view zone;    // IANA name, such as "Europe/Rome"
    // Where the table has cities (rows made without them leave them out): the city the airport
    // serves ("Paris") and the city as a board shows it ("PARIS ORLY"), Windows-1252; empty
    // when unknown.
    std::string_view city{};
    std::string_view shortName{};
};

// The table "AirportZones.csv" (UTF-8): the header
// "icao,iata,country,latitude,longitude,zone,city,short_name", then one airport a line in code
// order. Fields hold no quotes or commas. A table of the six first columns alone (as Quillby
// shipped it before it had cities) is read too, without cities.
class AirportZones {
public:
    // Reads the table's text; a wrong line is an Error naming `fileName` and the line.
    static AirportZones parse(std::string_view text, std::string_view fileName);
    // Reads the table from a file; an unreadable file is an Error naming it.
    static AirportZones read(const std::filesystem::path& path);

    // The airport with this ICAO code, or nullptr: a binary search of the rows, which take no
    // index beside them.
    const AirportZone* find(std::string_view icao) const;
    std::span<const AirportZone> airports() const { return m_airports; }

private:
    // The table's text, which the rows' codes and zones view, and its cities in Windows-1252:
    // twenty thousand airports in a few blocks instead of six strings each.
    std::shared_ptr<const std::string> m_text;
    std::shared_ptr<std::string> m_cities;
    std::vector<AirportZone> m_airports; // sorted by code
};

} // namespace quillby::zones
