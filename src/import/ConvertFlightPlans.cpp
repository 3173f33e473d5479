#include "import/ConvertFlightPlans.h"

#include "data/TableFile.h"
#include "import/FlightPlanImport.h"
#include "import/TextLines.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <new>
#include <thread>
#include <vector>

namespace quillby {

namespace {

// Lines below which a second thread costs more than it saves.
constexpr std::size_t kLinesPerPart = 2000;
constexpr std::size_t kMostParts = 4;

// How many stretches the import of the lines is shared among: one per core, for large files.
std::size_t partsFor(const TextLines& lines) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(lines.count() / kLinesPerPart, 1, std::min(cores, kMostParts));
}

} // namespace

std::optional<FlightPlanConversion> convertFlightPlans(const FlightPlanFiles& files,
                                                       const Table* airports, int zoneOffset,
                                                       const FlightPlanFileChooser& chooseFile,
                                                       ProgressSink& progress) {
    const Table aircraft = readTableFile(files.aircraft);
    const std::optional<std::filesystem::path> input = chooseFile();
    if (!input) {
        return std::nullopt;
    }
    refuseOutputOverInput(files.flights, *input);
    refuseOutputOverInput(files.flights, files.aircraft);
    try {
        std::size_t lineCount = 0;
        std::vector<Table> flights;
        {
            // The file's bytes go before the save: the table holds copies of its values.
            const TextLines lines = TextLines::loadFromFile(*input);
            lineCount = lines.count();
            flights = importFlightPlanParts(aircraft, airports, lines, input->filename().string(),
                                            zoneOffset, progress, partsFor(lines));
        }
        writeTableFile(flights, files.flights);
        std::size_t rows = 0;
        for (const Table& part : flights) {
            rows += part.rowCount();
        }
        return FlightPlanConversion{*input, lineCount, rows};
    } catch (const std::bad_alloc&) {
        throw notEnoughMemoryFor(*input); // the table of a file too large for the memory
    }
}

} // namespace quillby
