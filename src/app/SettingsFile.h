#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillby {

// The text of a settings file, or nothing when there is no file; an Error naming it when it is
// there but cannot be read.
std::string settingsFileText(const std::filesystem::path& path);

// The settings file "tavro.ini": the default airport, the ICAO code the board opens on, kept in
// the section "Airport" under the key "default".
class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path) : m_path(std::move(path)) {}

    // Where the file lives for a user: $XDG_CONFIG_HOME/quillby/tavro.ini, or
    // $HOME/.config/quillby/tavro.ini when XDG_CONFIG_HOME is not set (the values are passed in,
    // so that tests never reach the user's home). Empty when neither is set.
    static std::filesystem::path defaultLocation(std::string_view xdgConfigHome,
                                                 std::string_view home);

    // Where the file lives on Windows: "tavro.ini" in the Windows folder, where the profile
    // functions put a file named without a folder, when it can be written there (the file is
    // there already and may be written, or a file can be made in the folder); else, as for a user
    // without administrator rights, in `appData`\Quillby. The folders are passed in for tests.
    static std::filesystem::path windowsLocation(const std::filesystem::path& windowsFolder,
                                                 const std::filesystem::path& appData);

    const std::filesystem::path& path() const { return m_path; }

    // The stored code, "" when the file, the section or the key is missing. Blanks around the
    // value and one pair of quotes are removed. A file that is there but cannot be read (no
    // permission, not a regular file, a read error, too large) is an Error that names it and
    // says that the default airport is not kept: the file is then left alone at close.
    std::string readDefaultAirport();
    // Stores the code, keeping every other line of an existing file as it was. The file is
    // replaced whole or not at all; its folder is made when missing. An Error names the file
    // when it cannot be read again or written. Nothing is written when the file was not read
    // in this run (a start-up that stopped before it, a file that could not be read): a stored
    // default airport that was never read is never overwritten.
    void writeDefaultAirport(std::string_view code) const;

private:
    std::filesystem::path m_path;
    bool m_wasRead = false;
};

} // namespace quillby
