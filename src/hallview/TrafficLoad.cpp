#include "hallview/TrafficLoad.h"

#include "app/SimulatorDiscovery.h"
#include "app/SimulatorFinder.h"
#include "platform/Error.h"
#include "platform/FileIo.h"
#include "traffic/TrafficSets.h"

#include <algorithm>
#include <new>
#include <system_error>

namespace quillby::hallview {

namespace fs = std::filesystem;

SimulatorTitles::SimulatorTitles(const std::optional<std::string>& folder,
                                 const Environment& environment) {
    const FoundSimulator found = findSimulator(folder, environment);
    if (!found.found()) {
        if (folder) {
            // Every title would then be reported as found nowhere.
            throw Error(found.problem);
        }
        return;
    }
    m_folders = listAircraftFolders(found.FSPath, HostDirectorySearch(found.paths));
    m_reader = std::make_unique<AircraftConfigReader>(found.FSPath, m_folders, found.paths);
    m_reader->keepCruiseSpeeds(); // for the aircraft lines that give none
    m_reader->keepModels();       // the aircraft's type on the hall board
    m_titles = std::make_unique<traffic::ConfigTitleAirlines>(*m_reader);
    m_FSPath = found.FSPath;
}

SimulatorTitles::~SimulatorTitles() = default;

namespace {

bool holdsFlightPlans(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const auto name = traffic::classifyTrafficFile(entry->path().filename().string());
        if (name && name->kind == traffic::TrafficFileKind::FlightPlans &&
            entry->is_regular_file(error)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<fs::path> simulatorTrafficFolders(const std::optional<std::string>& folder,
                                              const Environment& environment) {
    std::vector<fs::path> found;
    const FoundSimulator simulator = findSimulator(folder, environment);
    const std::optional<fs::path> root =
        simulator.FSPath.empty() ? std::nullopt : simulator.paths.map(simulator.FSPath);
    if (!root) {
        return found;
    }
    std::error_code error;
    if (holdsFlightPlans(*root)) {
        found.push_back(*root);
    }
    for (fs::directory_iterator entry(*root, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_directory(error) && holdsFlightPlans(entry->path())) {
            found.push_back(entry->path());
        }
    }
    // The simulator's folder first, then the others by name.
    std::sort(found.begin() + (!found.empty() && found.front() == *root ? 1 : 0), found.end());
    return found;
}

TrafficRead readTrafficPaths(std::span<const fs::path> paths, traffic::TitleAirlines* titles,
                             traffic::DayNumbering days, const zones::AirportZones* shipped,
                             const std::function<void(traffic::Schedule&)>& afterEachSet) {
    const traffic::FoundSets found = traffic::findTrafficSets(paths);
    if (found.sets.empty() && found.diagnostics.empty()) {
        throw Error("No traffic files found: their names should be FlightPlans*.txt, "
                    "Aircraft*.txt or Airports*.txt, or FlightGear's *.xml");
    }
    traffic::Diagnostics loadDiagnostics = found.diagnostics;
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
    // One set's files in memory at a time: a large folder's text is never held all at once.
    traffic::TrafficReader reader(options);
    std::size_t files = 0;
    for (const traffic::TrafficFileSet& set : found.sets) {
        try {
            const traffic::TrafficSource source = traffic::loadTrafficSource(set, loadDiagnostics);
            files += (source.flightPlans ? 1 : 0) + (source.aircraft ? 1 : 0) +
                     (source.airports ? 1 : 0);
            reader.readSet(source);
            if (afterEachSet) {
                afterEachSet(reader.schedule());
            }
        } catch (const std::bad_alloc&) {
            // Named by the set's flight plans, the file that makes most of what is kept.
            throw notEnoughMemoryFor(set.flightPlans ? *set.flightPlans
                                     : set.aircraft  ? *set.aircraft
                                                     : set.airports.value_or(set.folder));
        }
    }
    TrafficRead read{std::move(reader).finish(), files};
    // The paths and files that could not be read come first: nothing of them was read.
    read.reading.summary.pathsUnread = found.pathsUnread;
    read.reading.summary.filesUnread = loadDiagnostics.size() - found.pathsUnread;
    read.reading.diagnostics.insert(read.reading.diagnostics.begin(), loadDiagnostics.begin(),
                                    loadDiagnostics.end());
    return read;
}

} // namespace quillby::hallview
