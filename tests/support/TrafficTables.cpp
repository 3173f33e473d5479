/*
 * Builds the small aircraft and airport tables that tests look up from, filling each through one
 * helper that appends a row per pair with the key in field 0 and the text in field 1. It also
 * writes a one-row timetable to a file and hands back its bytes.
 */
#include "support/TrafficTables.h"

#include "data/Schemas.h"
#include "data/TableFile.h"
#include "support/TempDir.h"

#include <string_view>
#include <utility>

namespace quillby::test {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// The table is taken by value and returned; fields past the second stay as appendRow left them,
// such as the airport table's COUNTRY.
Table filled(Table table, std::initializer_list<Pair> rows) {
    for (const auto& [key, text] : rows) {
        const RowIndex r = table.appendRow();
        table.setValue(r, 0, key);
        table.setValue(r, 1, text);
    }
    return table;
}

} // namespace

Table aircraftFixture() {
    return filled(makeAircraftTable(), {
                                           {"AC#1", "Alitalia"},
                                           {"AC#2", "British Airways Limited"},
                                           {"AC#3", "Air France"},
                                           {"AC#1000", "Cut Number Air"},
                                           {"AC#1", "Air One"},
                                       });
}

Table airportFixture() {
    return filled(Table({{"ICAO_CODE", 4}, {"DESCRIPTION", 30}, {"COUNTRY", 20}}),
                  {
                      {"LIRF", "Roma Fiumicino"},
                      {"EGLL", "London Heathrow"},
                      {"LFPG", "Paris Charles de Gaulle"},
                      {"LIML", "Milano Linate"},
                  });
}

std::string writeEarlierTimetable(const std::filesystem::path& file) {
    Table earlier = makeFlightTable();
    // The row index from appendRow is used directly, so only the first field of that one row gets
    // a value.
    earlier.setValue(earlier.appendRow(), 0, "OLD");
    writeTableFile(earlier, file);
    // The bytes are read back from disk, so a test compares against exactly what writeTableFile
    // produced.
    return readFile(file);
}

} // namespace quillby::test
