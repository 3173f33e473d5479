#include "cli/ArgumentParser.h"
#include "cli/Commands.h"
#include "cli/StandardOutput.h"
#include "cli/Stopwatch.h"
#include "cli/TableFolder.h"
#include "cli/TerminalProgress.h"
#include "cli/Wording.h"
#include "data/TableFile.h"
#include "data/TableFileNames.h"
#include "import/ConvertFlightPlans.h"
#include "import/ShiftTime.h"
#include "platform/Error.h"
#include "platform/FileIo.h"
#include "platform/TimeZone.h"

#include <cstdio>
#include <optional>

namespace quillby::cli {

namespace {

constexpr Option kConvertFlightPlansOptions[] = {
    {"--aircraft", "FILE", "the aircraft table (default: \"aircraft.cds\" in the working folder)"},
    {"--airports", "FILE", "the airport list (default: \"Airport.cds\" in the working folder)"},
    {"--output", "FILE",
     "the flight table to write (default: \"flight.cds\" in the working folder)"},
};

// Convert > FlightPlan without the window. The zone offset is the C runtime's, so TZ sets it.
int runConvertFlightPlans(const ArgumentParser& parser, const Environment& environment) {
    const std::filesystem::path input =
        findFileIgnoringCase(parser.onePositional("FLIGHTPLANS_TXT"));
    TableFolder folder = TableFolder::fromEnvironment(environment);
    const std::filesystem::path aircraftFile =
        folder.file(parser.option("--aircraft"), kAircraftTableFile);
    const std::filesystem::path airportFile =
        folder.file(parser.option("--airports"), kAirportTableFile);
    const std::filesystem::path outputFile =
        folder.file(parser.option("--output"), kFlightTableFile);
    const std::filesystem::path inputs[] = {input, aircraftFile, airportFile};
    refuseOutputOverInputs(outputFile, inputs);
    const Stopwatch stopwatch;

    // As at the program's start: an airport table that cannot be read is reported and stays
    // closed, and the conversion stops only if it needs an airport name.
    std::optional<Table> airports;
    try {
        airports = readTableFile(airportFile);
    } catch (const Error& e) {
        std::fprintf(stderr, "quillby-cli: warning: %s Airport names cannot be looked up.\n",
                     e.what());
    }

    const TimeZoneValues zone = timeZoneValues(currentLocalYear());
    TerminalProgress progress("Converting " + input.filename().string());
    // The file is named on the command line: there is no choice to cancel.
    const FlightPlanConversion result = *convertFlightPlans(
        {aircraftFile, outputFile}, airports ? &*airports : nullptr,
        zoneOffset(zone.timezone, zone.daylight), [&input] { return std::optional(input); },
        progress);
    progress.finish();

    std::printf("Converted %s of %s into %s of %s in %.2f s\n",
                counted(result.lines, "line").c_str(), input.filename().string().c_str(),
                counted(result.rows, "row").c_str(), outputFile.filename().string().c_str(),
                stopwatch.seconds());
    return finishStandardOutput();
}

} // namespace

const Command kConvertFlightPlansCommand{
    "convert-flightplans", "FLIGHTPLANS_TXT",
    "Convert > FlightPlan: writes the flight table, times moved by TZ", kConvertFlightPlansOptions,
    runConvertFlightPlans};

} // namespace quillby::cli
