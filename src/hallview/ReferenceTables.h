#pragma once

#include "airlines/AirlineTable.h"
#include "zones/AirportZones.h"
#include "zones/LocalTime.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quillby::hallview {

// The zone a board's times are shown in: the airport's own, else GMT, and why.
struct ShownZone {
    enum class Why {
        kAirport,         // the airport's own zone
        kGmt,             // GMT was asked for, or nothing is loaded yet to look the airport up in
        kNoZoneTable,     // the zone table is not there
        kUnknownAirport,  // the zone table does not hold the airport
        kZoneNotInTzdata, // the system's zone database lacks the airport's zone
    };
    zones::LocalZone zone; // GMT unless kAirport
    Why why = Why::kGmt;
    const zones::AirportZone* airport = nullptr; // the zone table's row, where it has one

    bool known() const { return why == Why::kAirport; }
};

// The tables Quillby ships beside its airport list, where the boards and the `traffic` commands
// look airports and airlines up: the names of the airport list, the zone table (positions,
// countries, zones, cities) and the airline table. Loaded once by loadReferenceTables, read only
// afterwards.
struct ReferenceTables {
    std::map<std::string, std::string, std::less<>> names; // by ICAO code, Windows-1252
    std::optional<zones::AirportZones> zoneTable;          // nullopt when it is not there
    std::filesystem::path airportList; // the list the names come from; empty when none was found
    std::string namesProblem;          // why the list found could not be read
    std::optional<airlines::AirlineTable> airlineTable; // nullopt when missing or unreadable
    std::string airlinesProblem; // why there is no airline table, naming the file (and line)

    // The airport's name in the airport list; nothing when it has none.
    std::optional<std::string> nameOf(std::string_view icao) const;
    // The airport's city as a board shows it ("PARIS ORLY"); nothing when the zone table is not
    // there, lacks the airport or has no cities.
    std::optional<std::string> cityShortNameOf(std::string_view icao) const;
    // The city the airport serves ("Paris"); nothing as for cityShortNameOf.
    std::optional<std::string> cityOf(std::string_view icao) const;
    // The airline a traffic file or aircraft.cfg names (airlines::AirlineTable::lookUp); the
    // text as written and no designator when the table is not there or does not know it.
    airlines::FoundAirline airlineOf(std::string_view written) const;
    const zones::AirportZones* zoneTableOrNull() const { return zoneTable ? &*zoneTable : nullptr; }
    // GMT when `gmt`, else the airport's own zone where it is known.
    ShownZone shownZone(std::string_view icao, bool gmt) const;
};

// Where the tables lie; an empty path means the shipped file, beside the program or in its
// installation's share/quillby.
struct ReferenceFiles {
    std::filesystem::path airportList;    // "Airport.cds"
    std::filesystem::path zoneTable;      // "AirportZones.csv"
    std::filesystem::path airlineTable{}; // "Airlines.csv"; may be left out of an initializer
};

// Reads the tables. A file that is not there leaves its table out. A zone table that cannot be
// read is an Error naming it; an airport list that cannot be read leaves the names empty and says
// why in `namesProblem`, since a board without names is still a board. An airline table that is
// not there or cannot be read is left out with the reason in `airlinesProblem`: boards then show
// airlines and flight numbers as the traffic writes them.
ReferenceTables loadReferenceTables(const ReferenceFiles& files = {});

// loadReferenceTables in two steps, for a caller that reads the traffic, which needs the zone
// table alone, beside the airport list and the airline table: the zone table (an Error when it
// cannot be read), then the others, which touch no member of the zone table.
void readZoneTable(ReferenceTables& tables, const ReferenceFiles& files);
void readListsBesideZones(ReferenceTables& tables, const ReferenceFiles& files);

} // namespace quillby::hallview
