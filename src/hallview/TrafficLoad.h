#pragma once

#include "app/SimulatorDiscovery.h"
#include "import/AircraftConfigReader.h"
#include "platform/DirectorySearch.h"
#include "platform/Environment.h"
#include "traffic/ConfigTitleAirlines.h"
#include "traffic/TrafficReader.h"
#include "zones/AirportZones.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace quillby::hallview {

// What the hall board and the `quillby-cli traffic` commands share: traffic folders read with the
// forgiving reader, the airlines of their aircraft found through the simulator's aircraft.cfg
// files.

// The simulator's aircraft.cfg files, where the titles of the aircraft files are looked up: the
// folder given, else the one the registry names (see findSimulator). A folder given that cannot
// be used (not there, no aircraft folder) is an Error. Without a folder, a simulator that cannot
// be found or used is none: the titles then go unchecked and the airlines stay empty.
class SimulatorTitles {
public:
    SimulatorTitles(const std::optional<std::string>& folder, const Environment& environment);
    ~SimulatorTitles();
    SimulatorTitles(const SimulatorTitles&) = delete;
    SimulatorTitles& operator=(const SimulatorTitles&) = delete;

    traffic::TitleAirlines* titles() const { return m_titles.get(); }
    // The simulator's folder as Windows writes it; empty when none was found.
    const std::string& FSPath() const { return m_FSPath; }

private:
    std::string m_FSPath;
    AircraftFolderList m_folders;
    std::unique_ptr<AircraftConfigReader> m_reader;
    std::unique_ptr<traffic::ConfigTitleAirlines> m_titles;
};

// The simulator's own traffic folders: its folder and those right inside it that hold a
// FlightPlans*.txt file (host paths), for a first start to offer; none when no simulator is found
// (in `folder` when given, else through Wine).
std::vector<std::filesystem::path> simulatorTrafficFolders(const std::optional<std::string>& folder,
                                                           const Environment& environment);

struct TrafficRead {
    traffic::TrafficReading reading;
    std::size_t files = 0; // traffic files read
};

// Reads the traffic sets of folders and files. An airport that a set's airports file lacks is
// placed by `shipped` when given. The paths and files that could not be read come first among the
// diagnostics; the others are read. No traffic file at all is an Error when every path was
// there; otherwise the reading has no set, and says why.
// `afterEachSet`, when given, is called with the schedule after each set is read, for a caller
// that writes the occurrences out as it goes.
TrafficRead readTrafficPaths(std::span<const std::filesystem::path> paths,
                             traffic::TitleAirlines* titles, traffic::DayNumbering days,
                             const zones::AirportZones* shipped,
                             const std::function<void(traffic::Schedule&)>& afterEachSet = {});

} // namespace quillby::hallview
