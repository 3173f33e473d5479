#include "hallview/TrafficLoad.h"

#include "app/SimulatorDiscovery.h"
#include "app/WorkingFolder.h"
#include "platform/Environment.h"
#include "platform/Error.h"
#include "platform/HostPath.h"
#include "platform/WineRegistry.h"
#include "text/Windows1252.h"
#include "traffic/TrafficSets.h"

#include <cstdlib>
#include <system_error>

namespace quillby::hallview {

namespace fs = std::filesystem;

SimulatorTitles::SimulatorTitles(const std::optional<std::string>& folder) {
    std::string FSPath;
    HostPath paths{fs::path()};
    if (folder) {
        std::error_code error;
        if (!fs::is_directory(*folder, error)) {
            throw Error("Cannot find the simulator folder \"" + *folder +
                        "\". The system cannot find the path specified.");
        }
        if (!fs::is_directory(fs::path(*folder) / "aircraft", error) &&
            !fs::is_directory(fs::path(*folder) / "Aircraft", error)) {
            // Every title would then be reported as found nowhere.
            throw Error("The simulator folder \"" + *folder + "\" has no aircraft folder");
        }
        FSPath = utf8ToWindows1252(fs::absolute(*folder).lexically_normal().string());
    } else {
        const auto prefix =
            findWinePrefix(environmentValue("WINEPREFIX"), environmentValue("HOME"));
        if (!prefix) {
            return;
        }
        try {
            FSPath = findSimulatorPath(WineRegistry::load(*prefix / "system.reg"));
        } catch (const Error&) {
            return; // no registry: no simulator to look titles up in
        }
        if (FSPath.empty()) {
            return;
        }
        paths = HostPath(*prefix);
    }
    m_folders = listAircraftFolders(FSPath, HostDirectorySearch(paths));
    m_reader = std::make_unique<AircraftConfigReader>(FSPath, m_folders, paths);
    m_titles = std::make_unique<traffic::ConfigTitleAirlines>(*m_reader);
    m_FSPath = FSPath;
}

SimulatorTitles::~SimulatorTitles() = default;

TrafficRead readTrafficPaths(std::span<const fs::path> paths, traffic::TitleAirlines* titles,
                             traffic::DayNumbering days, const zones::AirportZones* shipped) {
    const traffic::FoundSets found = traffic::findTrafficSets(paths);
    if (found.sets.empty()) {
        throw Error("No traffic files found: their names should be FlightPlans*.txt, "
                    "Aircraft*.txt or Airports*.txt");
    }
    traffic::Diagnostics loadDiagnostics = found.diagnostics;
    const std::vector<traffic::TrafficSource> sources =
        traffic::loadTrafficSources(found.sets, loadDiagnostics);
    traffic::ReadOptions options;
    options.days = days;
    options.titles = titles;
    // An airport that a set's airports file lacks is placed by Quillby's own airport list.
    if (shipped != nullptr) {
        options.knownPositions =
            [shipped](std::string_view code) -> std::optional<traffic::Position> {
            const zones::AirportZone* airport = shipped->find(code);
            if (airport == nullptr) {
                return std::nullopt;
            }
            return traffic::Position{airport->latitude, airport->longitude};
        };
    }
    TrafficRead read{traffic::readTraffic(sources, options), 0};
    for (const traffic::TrafficSource& source : sources) {
        read.files +=
            (source.flightPlans ? 1 : 0) + (source.aircraft ? 1 : 0) + (source.airports ? 1 : 0);
    }
    // The files that could not be read come first: nothing of them was read.
    read.reading.summary.filesUnread = loadDiagnostics.size();
    read.reading.diagnostics.insert(read.reading.diagnostics.begin(), loadDiagnostics.begin(),
                                    loadDiagnostics.end());
    return read;
}

} // namespace quillby::hallview
