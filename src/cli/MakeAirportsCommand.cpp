#include "cli/ArgumentParser.h"
#include "cli/Commands.h"
#include "cli/StandardOutput.h"
#include "data/AirportCsv.h"
#include "data/TableFile.h"
#include "data/TableFileNames.h"
#include "platform/FileIo.h"

#include <cstdio>

namespace quillby::cli {

namespace {

constexpr Option kMakeAirportsOptions[] = {
    {"--output", "FILE", "the list to write (default: \"Airport.cds\" in the current folder)"},
};

// Builds the airport list Quillby ships ("Airport.cds") from the CSV its generator writes.
// Nothing is written when a line of the CSV is wrong.
int runMakeAirports(const ArgumentParser& parser, const Environment&) {
    const std::string output = parser.option("--output", std::string(kAirportTableFile));
    const std::string csv = parser.onePositional("CSV");
    refuseOutputOverInput(output, csv);
    const Table table = airportTableFromCsv(readWholeFile(csv, kTextFileLimit), csv);
    writeTableFile(table, output);
    std::printf("%s: %zu airports\n", output.c_str(), table.rowCount());
    return finishStandardOutput();
}

} // namespace

const Command kMakeAirportsCommand{"make-airports", "CSV",
                                   "Builds an airport list from a CSV of icao,name in UTF-8",
                                   kMakeAirportsOptions, runMakeAirports};

} // namespace quillby::cli
