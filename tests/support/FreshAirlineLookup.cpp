/*
 * Reads aircraft.cfg text directly: freshAirlineLookup searches the listed aircraft folders under
 * FSPath for a livery title and returns its atc_airline, while scannedTitles lists a text's
 * titles. Both walk sections from fltsim.0 and stop at the first number whose title reads as the
 * default "0".
 */
#include "support/FreshAirlineLookup.h"

#include "platform/Error.h"
#include "platform/FileIo.h"
#include "text/IniFile.h"

namespace quillby::test {

// Returns empty when no folder has the title, and "0" when the matching section has no
// atc_airline; break leaves only the section loop, so a match in a later folder replaces an
// earlier one.
std::string freshAirlineLookup(std::string_view title, std::string_view FSPath,
                               std::span<const std::string> folders, const DirectorySearch& search,
                               const HostPath& paths) {
    std::string result;
    for (const std::string& folder : folders) {
        const std::string path = std::string(FSPath) + "\\aircraft\\" + folder + "\\aircraft.cfg";
        if (!search.exists(path)) {
            continue;
        }
        IniFile config;
        try {
            // A file that throws Error while being read leaves config empty, so the section loop
            // finds no title and the next folder is tried.
            std::string text = readWholeFile(paths.map(path).value(), kSettingsFileLimit);
            if (text.starts_with("\xEF\xBB\xBF")) {
                text.erase(0, 3); // an editor's byte order mark
            }
            config = IniFile::fromText(std::move(text));
        } catch (const Error&) {
        }
        int n = 0;
        std::string section = "fltsim.0";
        std::string read = config.readString(section, "title", "0");
        while (read != "0") {
            if (read == title) {
                result = config.readString(section, "atc_airline", "0");
                break;
            }
            section = "fltsim." + std::to_string(++n);
            read = config.readString(section, "title", "0");
        }
    }
    return result;
}

std::vector<std::string> scannedTitles(std::string text) {
    const IniFile config = IniFile::fromText(std::move(text));
    std::vector<std::string> titles;
    for (int n = 0;; ++n) {
        std::string title = config.readString("fltsim." + std::to_string(n), "title", "0");
        if (title == "0") {
            return titles;
        }
        titles.push_back(std::move(title));
    }
}

} // namespace quillby::test
