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

namespace {

// The answer a map of titles keeps for a title; nothing when it keeps none.
template <typename Answer, typename Map>
std::optional<Answer> answerIn(const Map& answers, std::string_view title) {
    const auto found = answers.find(title);
    return found == answers.end() ? std::nullopt : std::optional<Answer>(found->second);
}

} // namespace

std::optional<std::string_view> AircraftConfigReader::findAirline(std::string_view title) {
    if (!m_airlineOfTitle) {
        readAll(); // not before the first look-up: a cancelled import reads no file
    }
    return answerIn<std::string_view>(*m_airlineOfTitle, title);
}

std::optional<std::uint16_t> AircraftConfigReader::findCruiseSpeed(std::string_view title) {
    if (!m_airlineOfTitle) {
        readAll();
    }
    return answerIn<std::uint16_t>(m_speedOfTitle, title);
}

std::optional<std::string_view> AircraftConfigReader::findModel(std::string_view title) {
    if (!m_airlineOfTitle) {
        readAll();
    }
    return answerIn<std::string_view>(m_modelOfTitle, title);
}

namespace {

// "cruise_speed" of [Reference Speeds], knots; the value's first number, as files write a
// comment after it ("450.0     // knots true").
std::optional<std::uint16_t> cruiseSpeedOf(const IniFile& config) {
    const std::string value = config.readString("Reference Speeds", "cruise_speed", "");
    double knots = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), knots);
    if (error != std::errc{} || !(knots >= 1 && knots <= 2000)) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(std::lround(knots));
}

// "atc_model" of a section; nothing for a text the simulator looks up elsewhere ("TT:...").
std::optional<std::string> modelIn(const IniFile& config, const std::string& section) {
    std::string model = config.readString(section, "atc_model", "");
    if (model.empty() || model.starts_with("TT:")) {
        return std::nullopt;
    }
    return model;
}

// The ATC model of each title of a file, the sections read in turn as readFltsimTitles reads them.
std::unordered_map<std::string, std::string> modelsOf(const IniFile& config) {
    std::unordered_map<std::string, std::string> models;
    const std::optional<std::string> general = modelIn(config, "General");
    for (std::size_t n = 0;; ++n) {
        const std::string section = "fltsim." + std::to_string(n);
        const std::string title = config.readString(section, "title", "0");
        if (title == "0") {
            break;
        }
        std::optional<std::string> model = modelIn(config, section);
        if (!model) {
            model = general;
        }
        if (model) {
            models.emplace(title, std::move(*model));
        }
    }
    return models;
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
        std::optional<IniFile> config;
        if (m_keepCruiseSpeeds || m_keepModels) {
            config = IniFile::fromText(*text);
        }
        const std::optional<std::uint16_t> speed =
            m_keepCruiseSpeeds ? cruiseSpeedOf(*config) : std::nullopt;
        const std::unordered_map<std::string, std::string> models =
            m_keepModels ? modelsOf(*config) : std::unordered_map<std::string, std::string>();
        // A later folder replaces the answer of an earlier one.
        for (auto& [title, airline] : readFltsimTitles(*text)) {
            if (speed) {
                m_speedOfTitle.insert_or_assign(title, *speed);
            } else if (m_keepCruiseSpeeds) {
                m_speedOfTitle.erase(title);
            }
            if (const auto model = models.find(title); model != models.end()) {
                m_modelOfTitle.insert_or_assign(title, model->second);
            } else if (m_keepModels) {
                m_modelOfTitle.erase(title);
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
