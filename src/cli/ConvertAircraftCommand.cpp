// quillby-cli convert-aircraft: the Convert > Aircraft command of the window, for a file given
// on the command line, with the simulator found as at start-up or given as a folder.
#include "app/SimulatorDiscovery.h"
#include "cli/ArgumentParser.h"
#include "cli/Commands.h"
#include "cli/StandardOutput.h"
#include "cli/TableFolder.h"
#include "cli/TerminalProgress.h"
#include "cli/Wording.h"
#include "data/TableFileNames.h"
#include "import/AircraftConfigReader.h"
#include "import/ConvertAircraft.h"
#include "platform/DirectorySearch.h"
#include "platform/Environment.h"
#include "platform/Error.h"
#include "platform/FileIo.h"
#include "platform/HostPath.h"
#include "platform/WineRegistry.h"
#include "text/Windows1252.h"
#ifdef _WIN32
#include "platform/WindowsRegistry.h"
#endif

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace quillby::cli {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr Option kOptions[] = {
    {"--fs-path", "DIR", "the simulator's folder (default: found through the Wine prefix)"},
    {"--output", "FILE",
     "the aircraft table to write (default: \"aircraft.cds\" in the working folder)"},
};

// The simulator's installation folder as the program keeps it (a Windows-1252 path) and where
// its files lie on this machine.
struct Simulator {
    std::string FSPath;
    HostPath paths;
};

// A folder given on the command line is a host path, kept absolute so that no drive letter of a
// Wine prefix is needed to find it.
Simulator simulatorFromFolder(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        throw Error("Cannot find the simulator folder " + quotedPath(folder) +
                    ". The system cannot find the path specified.");
    }
    const std::string hostPath = fs::absolute(folder).lexically_normal().string();
    std::string FSPath = utf8ToWindows1252(hostPath);
    if (windows1252ToUtf8(FSPath) != hostPath) {
        throw Error("The simulator folder " + quotedPath(folder) +
                    " has a name the Windows-1252 code page cannot hold");
    }
    return {std::move(FSPath), HostPath(fs::path())};
}

#ifdef _WIN32
// As at start-up: the registry of Windows.
Simulator simulatorFromRegistry() {
    std::string FSPath = findSimulatorPath(WindowsRegistry());
    if (FSPath.empty()) {
        throw Error("No simulator installation in the registry; give the simulator's folder "
                    "with --fs-path DIR");
    }
    return {std::move(FSPath), HostPath(fs::path())};
}
#else
// As at start-up: the registry of the Wine prefix the simulator runs in.
Simulator simulatorFromRegistry() {
    const auto prefix = findWinePrefix(environmentValue("WINEPREFIX"), environmentValue("HOME"));
    if (!prefix) {
        throw Error("Cannot find the Wine prefix: neither WINEPREFIX nor HOME is set; give the "
                    "simulator's folder with --fs-path DIR");
    }
    const WineRegistry registry = WineRegistry::load(*prefix / "system.reg");
    std::string FSPath = findSimulatorPath(registry);
    if (FSPath.empty() && !registry.problem().empty()) {
        throw Error(registry.problem() + "; give the simulator's folder with --fs-path DIR");
    }
    if (FSPath.empty()) {
        throw Error("No simulator installation in the registry of the Wine prefix " +
                    quotedPath(*prefix) + "; give the simulator's folder with --fs-path DIR");
    }
    HostPath paths(*prefix);
    // A folder on a drive the prefix does not map (no link in dosdevices, or one that leads
    // nowhere) would read as a folder without aircraft.
    if (FSPath.size() >= 2 && FSPath[1] == ':') {
        const auto root = paths.map(FSPath.substr(0, 2) + "\\");
        std::error_code error;
        if (!root || !fs::is_directory(*root, error)) {
            const char drive =
                static_cast<char>(std::toupper(static_cast<unsigned char>(FSPath[0])));
            throw Error(std::string("Drive ") + drive + ": is not mapped in the Wine prefix " +
                        quotedPath(*prefix) + " (its dosdevices folder has no link \"" +
                        static_cast<char>(std::tolower(static_cast<unsigned char>(drive))) +
                        ":\" to a folder); give the simulator's folder with --fs-path DIR");
        }
    }
    return {std::move(FSPath), std::move(paths)};
}
#endif

// Sub-folders that the folder test leaves out for their read-only, hidden or other attributes.
// The window says nothing about them; a user of the command line is told, since a simulator
// folder copied without write permission would otherwise give a table without airlines.
std::size_t skippedFolders(const std::string& FSPath, const DirectorySearch& search) {
    std::size_t skipped = 0;
    search.find(aircraftFolderPath(FSPath) + "*.*", [&](const DirectoryEntry& entry) {
        if ((entry.attributes & FileAttribute::kDirectory) != 0 &&
            !passesFolderTest(entry.attributes) && entry.name != "." && entry.name != "..") {
            ++skipped;
        }
    });
    return skipped;
}

int runConvertAircraft(const ArgumentParser& parser) {
    const std::optional<std::string> folder = parser.option("--fs-path");
    const fs::path source = parser.onePositional("AIRCRAFT_TXT");
    const std::optional<std::string> givenOutput = parser.option("--output");
    const fs::path output = givenOutput ? fs::path(*givenOutput)
                                        : TableFolder::fromEnvironment().file(kAircraftTableFile);

    const Clock::time_point start = Clock::now();
    const Simulator simulator = folder ? simulatorFromFolder(*folder) : simulatorFromRegistry();
    const HostDirectorySearch search(simulator.paths);
    // At start-up a missing aircraft folder only leaves the list empty; here it is surely a
    // wrong folder, and a table whose every airline is empty would hide that.
    if (!search.exists(simulator.FSPath + "\\aircraft")) {
        throw Error("The simulator folder \"" + windows1252ToUtf8(simulator.FSPath) +
                    "\" has no aircraft folder");
    }
    const AircraftFolderList folders = listAircraftFolders(simulator.FSPath, search);
    if (const std::size_t skipped = skippedFolders(simulator.FSPath, search); skipped > 0) {
        std::fprintf(
            stderr,
            "quillby-cli: warning: %s left out because %s read-only, hidden or marked otherwise\n",
            skipped == 1 ? "1 aircraft folder is"
                         : (counted(skipped, "aircraft folder") + " are").c_str(),
            skipped == 1 ? "it is" : "they are");
    }
    AircraftConfigReader airlines(simulator.FSPath, folders, simulator.paths);

    std::optional<AircraftConversion> done;
    const auto chooseGivenFile = [&](std::string_view) { return std::optional<fs::path>(source); };
    {
        TerminalProgress progress("Converting " + source.filename().string());
        done = convertAircraft(chooseGivenFile, airlines, progress, output);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::printf("Read %s from %s, wrote %s to %s in %.2f s; %s found an airline in %s of %s\n",
                counted(done->lines, "line").c_str(), quotedPath(done->source).c_str(),
                counted(done->lines, "row").c_str(), quotedPath(output).c_str(), seconds,
                counted(done->titlesWithAirline, "title").c_str(),
                counted(airlines.configFilesFound(), "aircraft.cfg file").c_str(),
                counted(folders.size(), "aircraft folder").c_str());
    return finishStandardOutput();
}

} // namespace

const Command kConvertAircraftCommand{
    "convert-aircraft", "AIRCRAFT_TXT",
    "Convert > Aircraft: writes the aircraft table with the airline of every aircraft", kOptions,
    runConvertAircraft};

} // namespace quillby::cli
