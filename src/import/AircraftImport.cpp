/*
 * Turns the aircraft list into the aircraft table, one row per line in file order. Each line's
 * first field becomes the aircraft number, and its quoted title is passed to the airline source.
 * Only lines whose answer is not empty are counted in titlesWithAirline.
 */
#include "import/AircraftImport.h"

#include "data/Schemas.h"
#include "import/ExtractQuotedString.h"
#include "import/GetField.h"

#include <algorithm>

namespace quillby {

std::string_view aircraftNumberOf(std::string_view line) {
    return GetField(line, 1);
}

std::string aircraftTitleOf(std::string_view line) {
    return extractQuotedString(GetField(line, 3, true), '"');
}

AircraftImport importAircraft(const TextLines& lines, AirlineSource& airlines,
                              ProgressSink& progress) {
    AircraftImport result{makeAircraftTable()};
    Table& table = result.table;
    // The column indices are looked up once, before the loop, rather than once per row.
    const std::size_t acn = table.fieldIndex(aircraftTable::kAcn);
    const std::size_t airline = table.fieldIndex(aircraftTable::kAirline);

    progress.setPosition(0);
    progress.setMin(0);
    progress.setMax(progressStep(lines.count()));
    // Room for exactly one row per line is reserved up front.
    table.reserveRows(lines.count());
    std::size_t i = 0;
    for (const std::string_view line : lines) {
        progress.setPosition(progressStep(i++));
        const std::string_view found = airlines.GetAirline(aircraftTitleOf(line));
        const RowIndex row = table.appendRow();
        table.setValue(row, acn, aircraftNumberOf(line));
        table.setValue(row, airline, found);
        // An empty answer can mean the title was found nowhere or was found with an empty airline;
        // neither case is counted.
        if (!found.empty()) {
            ++result.titlesWithAirline;
        }
    }
    return result;
}

} // namespace quillby
