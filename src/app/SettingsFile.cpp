#include "app/SettingsFile.h"

#include "platform/Error.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"

#include <fstream>

namespace quillby {

namespace {

constexpr std::string_view kSection = "Airport";
constexpr std::string_view kKey = "default";

// The file's text, or nothing when there is no file to read.
std::string textOf(const std::filesystem::path& path) {
    try {
        return readWholeFile(path);
    } catch (const Error&) {
        return {};
    }
}

} // namespace

std::filesystem::path SettingsFile::defaultLocation(std::string_view xdgConfigHome,
                                                    std::string_view home) {
    std::filesystem::path base;
    if (!xdgConfigHome.empty()) {
        base = xdgConfigHome;
    } else if (!home.empty()) {
        base = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return base / "quillby" / "tavro.ini";
}

std::filesystem::path SettingsFile::windowsLocation(const std::filesystem::path& windowsFolder,
                                                    const std::filesystem::path& appData) {
    const std::filesystem::path inWindowsFolder = windowsFolder / "tavro.ini";
    std::error_code error;
    if (std::filesystem::exists(inWindowsFolder, error)) {
        if (std::ofstream(inWindowsFolder, std::ios::binary | std::ios::app)) {
            return inWindowsFolder;
        }
    } else {
        // A file made and taken away again tells whether the folder can be written.
        const std::filesystem::path probe = windowsFolder / "tavro.ini.quillby-probe";
        const bool writable = static_cast<bool>(std::ofstream(probe, std::ios::binary));
        std::filesystem::remove(probe, error);
        if (writable) {
            return inWindowsFolder;
        }
    }
    return appData / "Quillby" / "tavro.ini";
}

std::string SettingsFile::readDefaultAirport() const {
    return IniFile::fromText(textOf(m_path)).readString(kSection, kKey, "");
}

void SettingsFile::writeDefaultAirport(std::string_view code) const {
    IniFile ini = IniFile::fromText(textOf(m_path));
    ini.writeString(kSection, kKey, code);
    std::error_code ignored;
    if (m_path.has_parent_path()) {
        std::filesystem::create_directories(m_path.parent_path(), ignored);
    }
    writeFileAtomically(m_path, ini.text());
}

} // namespace quillby
