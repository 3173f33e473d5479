/*
 * Finds the simulator's folder, either from a registry (Windows' own, or the system.reg of a Wine
 * prefix) or from a folder the user gives, and checks that it holds an aircraft folder. The
 * SimulatorFinder constructor records any problem with the prefix or the registry in m_problem.
 * find returns that problem at once; otherwise it reads the path, checks the drive mapping off
 * Windows, then checks the aircraft folder. Every failure comes back as FoundSimulator::problem
 * text, never as an exception to the caller.
 */
#include "app/SimulatorFinder.h"

#include "app/SimulatorDiscovery.h"
#include "platform/Error.h"
#include "platform/FileIo.h"
#include "text/AsciiCase.h"
#include "text/Windows1252.h"
#ifdef _WIN32
#include "platform/WindowsRegistry.h"
#else
#include "platform/WineRegistry.h"
#endif

#include <system_error>

namespace quillby {

namespace fs = std::filesystem;

namespace {

std::string noAircraftFolder(const std::string& folder) {
    return "The simulator folder \"" + folder + "\" has no aircraft folder";
}

#ifndef _WIN32
// The drive letter of `FSPath` when the prefix does not map it (no link in dosdevices, or one
// that leads nowhere); the folder would otherwise read as a folder without aircraft.
std::optional<char> unmappedDrive(const std::string& FSPath, const HostPath& paths) {
    // Only a path that starts with a drive letter and a colon, such as "C:\FS2002", names a drive.
    // Anything else is left to the later checks.
    if (FSPath.size() < 2 || FSPath[1] != ':') {
        return std::nullopt;
    }
    // The drive root "C:\" is mapped to a host path. A mapping that is missing or is not a
    // directory means the drive is unmapped.
    const auto root = paths.map(FSPath.substr(0, 2) + "\\");
    std::error_code error;
    if (root && fs::is_directory(*root, error)) {
        return std::nullopt;
    }
    return FSPath[0];
}
#endif

} // namespace

#ifdef _WIN32

SimulatorFinder::SimulatorFinder(const Environment&)
    : m_registry(std::make_unique<WindowsRegistry>()), m_paths(fs::path()), m_search(m_paths) {}

#else

SimulatorFinder::SimulatorFinder(const Environment& environment)
    : m_prefix(findWinePrefix(environment.winePrefix, environment.home).value_or(fs::path())),
      m_paths(m_prefix), m_search(m_paths) {
    // Without a prefix, an empty registry is still made, so registry() has an object to return.
    // The problem makes find stop before reading it.
    if (m_prefix.empty()) {
        m_registry = std::make_unique<WineRegistry>();
        m_problem = "Cannot find the Wine prefix: neither WINEPREFIX nor HOME is set";
        return;
    }
    auto registry = std::make_unique<WineRegistry>(WineRegistry::load(m_prefix / "system.reg"));
    // A registry file that fails to load still gives an object; its problem text becomes the
    // finder's.
    m_problem = registry->problem();
    m_registry = std::move(registry);
}

#endif

SimulatorFinder::~SimulatorFinder() = default;

FoundSimulator SimulatorFinder::find() const {
    // found() is true exactly when m_problem is empty, so a construction problem ends the search
    // here with an empty FSPath.
    FoundSimulator found{"", m_paths, m_problem};
    if (!found.found()) {
        return found;
    }
    std::string FSPath;
    try {
        FSPath = findSimulatorPath(*m_registry);
    } catch (const Error& e) {
        found.problem = e.what();
        return found;
    }
    // An empty path means the registry names no installation.
    if (FSPath.empty()) {
#ifdef _WIN32
        found.problem = "No simulator installation in the registry";
#else
        found.problem =
            "No simulator installation in the registry of the Wine prefix " + quotedPath(m_prefix);
#endif
        return found;
    }
#ifndef _WIN32
    // Checked before the aircraft folder. For example, "D:\FS2002" with no "d:" link in dosdevices
    // gives "Drive D: is not mapped ...", rather than a folder without aircraft.
    if (const auto drive = unmappedDrive(FSPath, m_paths)) {
        found.problem = std::string("Drive ") + asciiUpper(*drive) +
                        ": is not mapped in the Wine prefix " + quotedPath(m_prefix) +
                        " (its dosdevices folder has no link \"" + asciiLower(*drive) +
                        ":\" to a folder)";
        return found;
    }
#endif
    // A missing aircraft folder is reported, but FSPath is still filled in below, unlike the
    // earlier failures.
    if (!hasAircraftFolder(FSPath, m_search)) {
        // FSPath is Windows-1252, so it is converted to UTF-8 for the message.
        found.problem = noAircraftFolder(windows1252ToUtf8(FSPath));
    }
    found.FSPath = std::move(FSPath);
    return found;
}

FoundSimulator simulatorInFolder(const fs::path& folder) {
    FoundSimulator found;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        found.problem = "Cannot find the simulator folder " + quotedPath(folder) +
                        ". The system cannot find the path specified.";
        return found;
    }
    // Made absolute and lexically normalized, so "." and ".." parts are gone and the FSPath names
    // the folder wherever it is used later.
    const std::string hostPath = fs::absolute(folder).lexically_normal().string();
    std::string FSPath = utf8ToWindows1252(hostPath);
    // A round trip through Windows-1252 that does not give back the same UTF-8 means a character
    // was lost, so the folder is refused rather than kept under a changed name.
    if (windows1252ToUtf8(FSPath) != hostPath) {
        found.problem = "The simulator folder " + quotedPath(folder) +
                        " has a name the Windows-1252 code page cannot hold";
        return found;
    }
    // The search goes through found.paths, the HostPath the result carries.
    if (!hasAircraftFolder(FSPath, HostDirectorySearch(found.paths))) {
        found.problem = noAircraftFolder(folder.string());
    }
    found.FSPath = std::move(FSPath);
    return found;
}

FoundSimulator findSimulator(const std::optional<std::string>& folder,
                             const Environment& environment) {
    // A folder that is given takes precedence, and no registry is read then.
    return folder ? simulatorInFolder(*folder) : SimulatorFinder(environment).find();
}

} // namespace quillby
