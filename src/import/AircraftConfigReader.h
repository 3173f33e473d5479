#pragma once

#include "import/AirlineSource.h"
#include "platform/HostPath.h"
#include "text/TextHash.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillby {

// The airlines of the aircraft titles, read from the simulator's aircraft configuration files
// for one import run. The configuration file of a folder is
// FSPath + "\aircraft\" + folder + "\aircraft.cfg" (a Windows path, mapped to the host only to
// read it, its names found whatever their case); a folder without that file is skipped, and a
// file that cannot be read counts as one without aircraft.
//
// The answer for a title is that of the last folder, in list order, whose file has the title
// (see readFltsimTitles for what one file has), or "" when no file has it. That is what reading
// every file afresh for each title would give while the files stay as they are, but here each
// file is read once, at the first look-up, and every look-up is one hash probe. So the object
// belongs to one run: files changed after its first look-up are not seen by it.
class AircraftConfigReader final : public AirlineSource {
public:
    // `folders` is AircraftFolderList; it is copied, as it stands when the run begins.
    AircraftConfigReader(std::string FSPath, std::span<const std::string> folders, HostPath paths);

    std::string_view GetAirline(std::string_view title) override;
    // The same answer, but nothing (rather than "") when no file has the title, so that a title
    // found with an empty airline can be told from a title found nowhere.
    std::optional<std::string_view> findAirline(std::string_view title);

    // Also keeps each title's cruise speed, the "cruise_speed" of its file's [Reference Speeds]
    // in knots, for findCruiseSpeed. Asked before the first look-up; the Convert commands do not
    // ask, and read nothing more.
    void keepCruiseSpeeds() { m_keepCruiseSpeeds = true; }
    // The cruise speed of the file whose answer findAirline gives; nothing when that file has
    // none, or no file has the title.
    std::optional<std::uint16_t> findCruiseSpeed(std::string_view title);

    // Also keeps each title's ATC model ("A321", "B77W"): the "atc_model" of its [fltsim.N]
    // section, else of its file's [General]; a text reference ("TT:...") or an empty value is
    // none. Asked before the first look-up, as keepCruiseSpeeds.
    void keepModels() { m_keepModels = true; }
    // The model of the file whose answer findAirline gives; nothing when that file has none, or
    // no file has the title.
    std::optional<std::string_view> findModel(std::string_view title);

    // After the first look-up: how many folders had a configuration file.
    std::size_t configFilesFound() const { return m_configFilesFound; }

private:
    using Index = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

    void readAll();
    std::optional<std::string> readConfigFile(const std::filesystem::path& hostPath) const;

    std::string m_FSPath;
    std::vector<std::string> m_folders;
    HostPath m_paths;
    std::optional<Index> m_airlineOfTitle;
    bool m_keepCruiseSpeeds = false;
    std::unordered_map<std::string, std::uint16_t, TextHash, std::equal_to<>> m_speedOfTitle;
    bool m_keepModels = false;
    Index m_modelOfTitle;
    std::size_t m_configFilesFound = 0;
};

} // namespace quillby
