#pragma once

#include "platform/DirectorySearch.h"
#include "platform/Environment.h"
#include "platform/HostPath.h"
#include "platform/Registry.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quillby {

// The simulator as the programs find it: the folder whose aircraft.cfg files give the airlines.
struct FoundSimulator {
    // The simulator's folder as Windows writes it (Windows-1252); "" when there is none to look
    // in: no Wine prefix, no installation in the registry, a drive the prefix does not map, a
    // folder given that is not there.
    std::string FSPath;
    // Where its files lie on this machine.
    HostPath paths{std::filesystem::path()};
    // Why it cannot be used, worded for the user; "" when it can. A folder that is there but
    // has no aircraft folder keeps its FSPath.
    std::string problem;

    bool found() const { return problem.empty(); }
};

// Where the simulator is installed as its Windows sees it: on Linux the Wine prefix that the
// environment names (WINEPREFIX, else ~/.wine), its registry "system.reg" and its drives; on
// Windows the registry of Windows (its 64-bit view, then its 32-bit one) and the system's own
// folders.
class SimulatorFinder {
public:
    explicit SimulatorFinder(const Environment& environment);
    ~SimulatorFinder();
    SimulatorFinder(const SimulatorFinder&) = delete;
    SimulatorFinder& operator=(const SimulatorFinder&) = delete;

    // What the main window's start-up reads the simulator's folder and its aircraft folders
    // from, at the steps it shows them.
    const Registry& registry() const { return *m_registry; }
    const HostPath& paths() const { return m_paths; }
    const DirectorySearch& search() const { return m_search; }

    // The simulator the registry names (its "EXE Path", see findSimulatorPath), when its
    // folder has an aircraft folder. A value that is not a string is a problem like the others.
    FoundSimulator find() const;

private:
    std::unique_ptr<Registry> m_registry;
    std::filesystem::path m_prefix;
    HostPath m_paths;
    HostDirectorySearch m_search;
    std::string m_problem; // why there is no registry to read: no prefix, no registry file
};

// The simulator in a folder the user gave, a host path: one that is there, has a name that
// Windows-1252 holds and has an aircraft folder. Problems name the folder as it was given. Its
// FSPath is the folder made absolute, so that no drive of a Wine prefix is needed to reach it.
FoundSimulator simulatorInFolder(const std::filesystem::path& folder);

// The simulator in `folder` when one is given (a host path, as the user wrote it), else the one
// the registry names for `environment`.
FoundSimulator findSimulator(const std::optional<std::string>& folder,
                             const Environment& environment);

} // namespace quillby
