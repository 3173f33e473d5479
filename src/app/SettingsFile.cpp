#include "app/SettingsFile.h"

#include "platform/Error.h"
#include "platform/FileIo.h"
#include "platform/IniFile.h"

#include <cerrno>

namespace quillby {

namespace {

constexpr std::string_view kSection = "Airport";
constexpr std::string_view kKey = "default";

// The file's text, or nothing when there is no file to read; an Error when it is there but
// cannot be read.
std::string textOf(const std::filesystem::path& path) {
    try {
        return readWholeFile(path, kSettingsFileLimit);
    } catch (const CannotOpenFile& e) {
        if (e.error() == ENOENT || e.error() == ENOTDIR) {
            return {};
        }
        throw;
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

std::string SettingsFile::readDefaultAirport() {
    std::string text;
    try {
        text = textOf(m_path);
    } catch (const Error& e) {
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
    IniFile ini = IniFile::fromText(textOf(m_path));
    ini.writeString(kSection, kKey, code);
    std::error_code ignored;
    if (m_path.has_parent_path()) {
        std::filesystem::create_directories(m_path.parent_path(), ignored);
    }
    writeFileAtomically(m_path, ini.text());
}

} // namespace quillby
