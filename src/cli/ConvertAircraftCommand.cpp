// quillby-cli convert-aircraft: the Convert > Aircraft command of the window, for a file given
// on the command line, with the simulator found as at start-up or given as a folder.
#include "app/SimulatorDiscovery.h"
#include "app/SimulatorFinder.h"
#include "cli/ArgumentParser.h"
#include "cli/Commands.h"
#include "cli/StandardOutput.h"
#include "cli/Stopwatch.h"
#include "cli/TableFolder.h"
#include "cli/TerminalProgress.h"
#include "cli/Wording.h"
#include "data/TableFileNames.h"
#include "import/AircraftConfigReader.h"
#include "import/ConvertAircraft.h"
#include "platform/DirectorySearch.h"
#include "platform/Error.h"
#include "platform/FileIo.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace quillby::cli {

namespace {

namespace fs = std::filesystem;

constexpr Option kConvertAircraftOptions[] = {
    {"--fs-path", "DIR", "the simulator's folder (default: found through the Wine prefix)"},
    {"--output", "FILE",
     "the aircraft table to write (default: \"aircraft.cds\" in the working folder)"},
};

int runConvertAircraft(const ArgumentParser& parser, const Environment& environment) {
    const std::optional<std::string> folder = parser.option("--fs-path");
    const fs::path source = parser.onePositional("AIRCRAFT_TXT");
    const fs::path output = TableFolder::fromEnvironment(environment)
                                .file(parser.option("--output"), kAircraftTableFile);

    const Stopwatch stopwatch;
    // At start-up a simulator not found, or without an aircraft folder, only leaves the list
    // empty; here it is surely a mistake, and a table whose every airline is empty would hide it.
    const FoundSimulator simulator = findSimulator(folder, environment);
    if (!simulator.found()) {
        // Naming the folder is the way round a simulator that the registry does not lead to.
        const bool notReached = !folder && simulator.FSPath.empty();
        throw Error(simulator.problem +
                    (notReached ? "; give the simulator's folder with --fs-path DIR" : ""));
    }
    const HostDirectorySearch search(simulator.paths);
    const AircraftFolderList folders = listAircraftFolders(simulator.FSPath, search);
    if (const std::size_t skipped = countFoldersLeftOut(simulator.FSPath, search); skipped > 0) {
        std::fprintf(stderr, "quillby-cli: warning: %s\n", foldersLeftOutText(skipped).c_str());
    }
    AircraftConfigReader airlines(simulator.FSPath, folders, simulator.paths);

    std::optional<AircraftConversion> done;
    const auto chooseGivenFile = [&](std::string_view) { return std::optional<fs::path>(source); };
    {
        TerminalProgress progress("Converting " + source.filename().string());
        done = convertAircraft(chooseGivenFile, airlines, progress, output);
    }

    std::printf("Read %s from %s, wrote %s to %s in %.2f s; %s found an airline in %s of %s\n",
                counted(done->lines, "line").c_str(), quotedPath(done->source).c_str(),
                counted(done->lines, "row").c_str(), quotedPath(output).c_str(),
                stopwatch.seconds(), counted(done->titlesWithAirline, "title").c_str(),
                counted(airlines.configFilesFound(), "aircraft.cfg file").c_str(),
                counted(folders.size(), "aircraft folder").c_str());
    return finishStandardOutput();
}

} // namespace

const Command kConvertAircraftCommand{
    "convert-aircraft", "AIRCRAFT_TXT",
    "Convert > Aircraft: writes the aircraft table with the airline of every aircraft",
    kConvertAircraftOptions, runConvertAircraft};

} // namespace quillby::cli
