#include "import/AircraftConfigReader.h"

#include "import/FltsimTitles.h"
#include "platform/Error.h"
#include "platform/FileIo.h"
#include "text/ByteOrderMark.h"
#include "text/IniFile.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace quillby {

AircraftConfigReader::AircraftConfigReader(std::string FSPath, std::span<const std::string> folders,
                                           HostPath paths)
    : m_FSPath(std::move(FSPath)), m_folders(folders.begin(), folders.end()),
      m_paths(std::move(paths)) {}

std::string_view AircraftConfigReader::GetAirline(std::string_view title) {
    return findAirline(title).value_or(std::string_view());
}

std::optional<std::string_view> AircraftConfigReader::findAirline(std::string_view title) {
    if (!m_airlineOfTitle) {
        readAll(); // not before the first look-up: a cancelled import reads no file
    }
    const auto found = m_airlineOfTitle->find(title);
    if (found == m_airlineOfTitle->end()) {
        return std::nullopt;
    }
    return std::string_view(found->second);
}

std::optional<std::uint16_t> AircraftConfigReader::findCruiseSpeed(std::string_view title) {
    if (!m_airlineOfTitle) {
        readAll();
    }
    const auto found = m_speedOfTitle.find(title);
    if (found == m_speedOfTitle.end()) {
        return std::nullopt;
    }
    return found->second;
}

namespace {

// "cruise_speed" of [Reference Speeds], knots; the value's first number, as files write a
// comment after it ("450.0     // knots true").
std::optional<std::uint16_t> cruiseSpeedOf(std::string_view config) {
    const std::string value =
        IniFile::fromText(std::string(config)).readString("Reference Speeds", "cruise_speed", "");
    double knots = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), knots);
    if (error != std::errc{} || !(knots >= 1 && knots <= 2000)) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(std::lround(knots));
}

} // namespace

void AircraftConfigReader::readAll() {
    m_airlineOfTitle.emplace();
    // The aircraft folder is found once; below it each file costs a look for its own folder and
    // its name, and a listing of its folder only when the name is not written as on disk.
    const auto aircraftFolder = m_paths.map(m_FSPath + "\\aircraft");
    if (!aircraftFolder) {
        return; // a drive that is not mapped has no files
    }
    for (const std::string& folder : m_folders) {
        std::optional<std::string> text =
            readConfigFile(m_paths.mapBelow(*aircraftFolder, folder + "\\aircraft.cfg"));
        if (!text) {
            continue;
        }
        ++m_configFilesFound;
        const std::optional<std::uint16_t> speed =
            m_keepCruiseSpeeds ? cruiseSpeedOf(*text) : std::nullopt;
        // A later folder replaces the answer of an earlier one.
        for (auto& [title, airline] : readFltsimTitles(*text)) {
            if (speed) {
                m_speedOfTitle.insert_or_assign(title, *speed);
            } else if (m_keepCruiseSpeeds) {
                m_speedOfTitle.erase(title);
            }
            m_airlineOfTitle->insert_or_assign(title, std::move(airline));
        }
    }
}

// The text of a configuration file, or nothing when there is none (a link that leads nowhere
// included).
// A file found but that cannot be opened (a folder of that name, no permission) reads as empty
// text, as the profile functions read it: it then has no aircraft. A file that is no regular
// file (a named pipe would never end) or is over the size limit stops the import with its name.
// A UTF-8 byte order mark that an editor put before the text is not part of it.
std::optional<std::string>
AircraftConfigReader::readConfigFile(const std::filesystem::path& hostPath) const {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::status(hostPath, error))) {
        return std::nullopt;
    }
    try {
        std::string text = readWholeFile(hostPath, kSettingsFileLimit);
        removeByteOrderMark(text);
        return text;
    } catch (const CannotOpenFile&) {
        return std::string();
    }
}

} // namespace quillby
