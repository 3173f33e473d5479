/*
 * Runs the aircraft conversion in four steps: choose the source, check the output against it, load
 * and import the lines, then write the table. A cancelled choice returns nothing before any file
 * is read.
 */
#include "import/ConvertAircraft.h"

#include "data/TableFile.h"
#include "import/AircraftImport.h"
#include "import/TextLines.h"
#include "platform/FileIo.h"

#include <new>

namespace quillby {

std::optional<AircraftConversion> convertAircraft(const ChooseFile& chooseFile,
                                                  AirlineSource& airlines, ProgressSink& progress,
                                                  const std::filesystem::path& output) {
    const std::optional<std::filesystem::path> source = chooseFile(kAircraftFileFilter);
    if (!source) {
        return std::nullopt;
    }
    // This check runs after the choice but before anything is read or written.
    refuseOutputOverInput(output, *source);
    try {
        const TextLines lines = TextLines::loadFromFile(*source);
        const AircraftImport imported = importAircraft(lines, airlines, progress);
        writeTableFile(imported.table, output);
        // The line count also counts the rows written, since each line gives one row.
        return AircraftConversion{*source, lines.count(), imported.titlesWithAirline};
    } catch (const std::bad_alloc&) {
        throw notEnoughMemoryFor(*source); // the table of a file too large for the memory
    }
}

} // namespace quillby
