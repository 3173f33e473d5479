/*
 * Loads the shipped airport list, zone table and airline table into a ReferenceTables and answers
 * look-ups from them. firstExisting chooses each file: the given path alone when one is given,
 * else the first shipped candidate that exists. loadReferenceTables runs readZoneTable and then
 * readListsBesideZones; the zone read catches nothing, while the list and airline reads turn an
 * Error into a problem text. Look-ups answer nothing, the written text or GMT when a table is
 * absent.
 */
#include "hallview/ReferenceTables.h"

#include "app/WorkingFolder.h"
#include "data/TableFile.h"
#include "data/TableFileNames.h"
#include "platform/Error.h"

#include <system_error>

namespace quillby::hallview {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kAirlineTableFile = "Airlines.csv";

// The file given, when it is there; else the first shipped one that is there.
std::optional<fs::path> firstExisting(const fs::path& given, std::string_view name) {
    // The error_code overloads make a path that cannot be checked count as absent instead of
    // throwing.
    std::error_code error;
    if (!given.empty()) {
        // A given path that is missing yields nothing; the shipped files are not tried in its
        // place.
        return fs::is_regular_file(given, error) ? std::optional(given) : std::nullopt;
    }
    for (const fs::path& file : shippedDataFiles(name)) {
        if (fs::is_regular_file(file, error)) {
            return file;
        }
    }
    return std::nullopt;
}

// The airport list's first two columns: code, name.
std::map<std::string, std::string, std::less<>> airportNamesOf(const Table& airportList) {
    std::map<std::string, std::string, std::less<>> names;
    for (RowIndex row = 0; row < airportList.rowCount(); ++row) {
        // emplace keeps the first row of a duplicated code, so a later row with the same code is
        // ignored.
        names.emplace(airportList.text(row, 0), airportList.text(row, 1));
    }
    return names;
}

// One of the airport's city texts in the zone table; nothing when empty or not there.
std::optional<std::string> cityText(const zones::AirportZones* zoneTable, std::string_view icao,
                                    std::string_view zones::AirportZone::*text) {
    // A null table and an unknown code both end as nothing.
    const zones::AirportZone* airport = zoneTable ? zoneTable->find(icao) : nullptr;
    if (airport == nullptr || (airport->*text).empty()) {
        return std::nullopt;
    }
    return std::string(airport->*text);
}

} // namespace

std::optional<std::string> ReferenceTables::nameOf(std::string_view icao) const {
    const auto found = names.find(icao);
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> ReferenceTables::cityShortNameOf(std::string_view icao) const {
    return cityText(zoneTableOrNull(), icao, &zones::AirportZone::shortName);
}

std::optional<std::string> ReferenceTables::cityOf(std::string_view icao) const {
    return cityText(zoneTableOrNull(), icao, &zones::AirportZone::city);
}

airlines::FoundAirline ReferenceTables::airlineOf(std::string_view written) const {
    // With no table the text comes back as written, with an empty designator.
    return airlineTable ? airlineTable->lookUp(written)
                        : airlines::FoundAirline{std::string(written), std::string(), nullptr};
}

ShownZone ReferenceTables::shownZone(std::string_view icao, bool gmt) const {
    ShownZone shown;
    // The default-built value already says kGmt with a GMT zone, so nothing is looked up.
    if (gmt) {
        return shown;
    }
    if (!zoneTable) {
        shown.why = ShownZone::Why::kNoZoneTable;
        return shown;
    }
    shown.airport = zoneTable->find(icao);
    if (shown.airport == nullptr) {
        shown.why = ShownZone::Why::kUnknownAirport;
        return shown;
    }
    // Here the airport is known but its zone may be missing; shown.airport stays set, so callers
    // still get the table's row.
    const std::optional<zones::LocalZone> zone = zones::LocalZone::find(shown.airport->zone);
    if (!zone) {
        shown.why = ShownZone::Why::kZoneNotInTzdata;
        return shown;
    }
    shown.zone = *zone;
    shown.why = ShownZone::Why::kAirport;
    return shown;
}

ReferenceTables loadReferenceTables(const ReferenceFiles& files) {
    ReferenceTables tables;
    readZoneTable(tables, files);
    readListsBesideZones(tables, files);
    return tables;
}

void readZoneTable(ReferenceTables& tables, const ReferenceFiles& files) {
    if (const auto file = firstExisting(files.zoneTable, "AirportZones.csv")) {
        tables.zoneTable = zones::AirportZones::read(*file);
    }
}

void readListsBesideZones(ReferenceTables& tables, const ReferenceFiles& files) {
    if (const auto file = firstExisting(files.airportList, kAirportTableFile)) {
        tables.airportList = *file;
        try {
            // names is assigned only after the whole list is read, so a failure leaves it empty,
            // never half filled.
            tables.names = airportNamesOf(readTableFile(*file));
        } catch (const Error& e) {
            tables.namesProblem = e.what();
        }
    }
    if (const auto file = firstExisting(files.airlineTable, kAirlineTableFile)) {
        try {
            tables.airlineTable = airlines::AirlineTable::read(*file);
        } catch (const Error& e) {
            tables.airlinesProblem = e.what();
        }
    } else if (files.airlineTable.empty()) {
        tables.airlinesProblem = "Cannot find the airline table, \"" +
                                 std::string(kAirlineTableFile) +
                                 "\", beside the program or in share/quillby";
    } else {
        tables.airlinesProblem =
            "Cannot find the airline table \"" + files.airlineTable.string() + "\"";
    }
}

} // namespace quillby::hallview
