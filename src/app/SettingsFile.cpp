/*
 * Reads and writes the default airport in an INI settings file, and works out where that file
 * lives on Linux and on Windows. readDefaultAirport must run before writeDefaultAirport: it sets
 * m_wasRead, and without it writing does nothing, so a file that could not be read is never
 * replaced. Writing reads the file again and changes only the one key before the file is replaced
 * whole.
 */
#include "app/SettingsFile.h"

#include "platform/Error.h"
#include "platform/FileIo.h"
#include "text/IniFile.h"

#include <cerrno>
#include <fstream>

namespace quillby {

namespace {

constexpr std::string_view kSection = "Airport";
constexpr std::string_view kKey = "default";

} // namespace

// The file's text, or nothing when there is no file to read; an Error when it is there but
// cannot be read.
std::string settingsFileText(const std::filesystem::path& path) {
    try {
        return readWholeFile(path, kSettingsFileLimit);
    } catch (const CannotOpenFile& e) {
        // Only a missing file, or a path part that is not a folder, reads as no file. Every other
        // open failure, such as EACCES, goes on to the caller.
        if (e.error() == ENOENT || e.error() == ENOTDIR) {
            return {};
        }
        throw;
    }
}

std::filesystem::path SettingsFile::defaultLocation(std::string_view xdgConfigHome,
                                                    std::string_view home) {
    std::filesystem::path base;
    if (!xdgConfigHome.empty()) {
        base = xdgConfigHome;
    } else if (!home.empty()) {
        base = std::filesystem::path(home) / ".config";
    } else {
        // With neither variable set there is no location, and the caller gets an empty path.
        return {};
    }
    return base / "quillby" / "tavro.ini";
}

std::filesystem::path SettingsFile::windowsLocation(const std::filesystem::path& windowsFolder,
                                                    const std::filesystem::path& appData) {
    const std::filesystem::path inWindowsFolder = windowsFolder / "tavro.ini";
    std::error_code error;
    if (std::filesystem::exists(inWindowsFolder, error)) {
        // Append mode tests whether the file can be written without truncating it.
        if (std::ofstream(inWindowsFolder, std::ios::binary | std::ios::app)) {
            return inWindowsFolder;
        }
    } else {
        // A file made and taken away again tells whether the folder can be written.
        const std::filesystem::path probe = windowsFolder / "tavro.ini.quillby-probe";
        const bool writable = static_cast<bool>(std::ofstream(probe, std::ios::binary));
        // The probe is removed whether or not it could be made; a failed removal is ignored.
        std::filesystem::remove(probe, error);
        if (writable) {
            return inWindowsFolder;
        }
    }
    return appData / "Quillby" / "tavro.ini";
}

std::string SettingsFile::readDefaultAirport() {
    std::string text;
    try {
        text = settingsFileText(m_path);
    } catch (const Error& e) {
        // The throw skips the next line, so m_wasRead stays false and closing leaves the file
        // alone, as the added words tell the user.
        throw Error(std::string(e.what()) + " The default airport is not read from it, and it is "
                                            "not written when Quillby closes.");
    }
    m_wasRead = true;
    return IniFile::fromText(std::move(text)).readString(kSection, kKey, "");
}

void SettingsFile::writeDefaultAirport(std::string_view code) const {
    if (!m_wasRead) {
        return;
    }
    // The file is read again rather than kept from start-up, so the other lines as they stand now
    // are kept.
    IniFile ini = IniFile::fromText(settingsFileText(m_path));
    ini.writeString(kSection, kKey, code);
    std::error_code ignored;
    // A bare file name has no parent, so no folder is made for it. Errors here are ignored; an
    // unwritable folder shows up when the write below fails.
    if (m_path.has_parent_path()) {
        std::filesystem::create_directories(m_path.parent_path(), ignored);
    }
    writeFileAtomically(m_path, ini.text());
}

} // namespace quillby
