/*
 * Finds FlightGear's AI traffic folder by building a list of likely data folders and taking the
 * first whose AI/Traffic holds an *.xml file, either directly or one folder down.
 * flightGearDataFolders puts $FG_ROOT first, then (off Windows) two folders under each entry of
 * the XDG data list, then the FlightGear* installs in Program Files. findFlightGearTraffic walks
 * that list in order. Filesystem errors are taken through error_code, so a missing or unreadable
 * folder counts as one without traffic and nothing throws.
 */
#include "app/FlightGearFinder.h"

#include "text/AsciiCase.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <system_error>

namespace quillby {

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
// Empty pieces are dropped, so "a::b:" gives "a" and "b". When no separator is left, find returns
// npos and min clamps end to the text's length, so the last piece is taken whole.
std::vector<std::string_view> splitList(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(separator), text.size());
        if (end > 0) {
            parts.push_back(text.substr(0, end));
        }
        // end + 1 also skips the separator. At the text's end, min keeps remove_prefix within
        // size, which empties the text and ends the loop.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return parts;
}
#endif

// The extension is compared without ASCII case, so "A.XML" counts. An entry whose type cannot be
// read counts as no file.
bool isXmlFile(const fs::directory_entry& entry) {
    std::error_code error;
    return equalsIgnoringAsciiCase(entry.path().extension().string(), ".xml") &&
           entry.is_regular_file(error);
}

// Whether the folder, or a folder right inside it, holds an *.xml file: FlightGear's traffic
// folder keeps its files in A/, B/, ...
bool holdsTrafficFiles(const fs::path& folder) {
    std::error_code error;
    // Only the folder and its direct sub-folders are searched, never deeper. An iteration error
    // quietly ends that level.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (isXmlFile(*entry)) {
            return true;
        }
        std::error_code inner;
        // A separate error code keeps a failing sub-folder from ending the outer loop.
        if (entry->is_directory(inner)) {
            for (fs::directory_iterator file(entry->path(), inner); !inner && file != end;
                 file.increment(inner)) {
                if (isXmlFile(*file)) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace

std::vector<fs::path> flightGearDataFolders(const Environment& environment) {
    std::vector<fs::path> folders;
    if (!environment.fgRoot.empty()) {
        folders.emplace_back(environment.fgRoot);
    }
#ifndef _WIN32
    // An unset XDG_DATA_DIRS falls back to the usual default list.
    const std::string dataDirs =
        environment.xdgDataDirs.empty() ? "/usr/local/share:/usr/share" : environment.xdgDataDirs;
    for (std::string_view dir : splitList(dataDirs, ':')) {
        folders.push_back(fs::path(dir) / "games" / "flightgear");
        folders.push_back(fs::path(dir) / "flightgear");
    }
#endif
    if (!environment.programFiles.empty()) {
        std::vector<fs::path> installs;
        std::error_code error;
        for (fs::directory_iterator entry(environment.programFiles, error), end;
             !error && entry != end; entry.increment(error)) {
            if (entry->path().filename().string().starts_with("FlightGear")) {
                installs.push_back(entry->path() / "data");
            }
        }
        // "FlightGear 2024.1" before "FlightGear 2020.3".
        std::sort(installs.begin(), installs.end(), std::greater<>());
        // Program Files installs come after $FG_ROOT and the XDG folders, so those are tried
        // first.
        folders.insert(folders.end(), installs.begin(), installs.end());
    }
    return folders;
}

std::optional<fs::path> findFlightGearTraffic(const Environment& environment) {
    for (const fs::path& data : flightGearDataFolders(environment)) {
        // The first data folder in the list that has traffic wins, even when later ones have some
        // too.
        const fs::path traffic = data / "AI" / "Traffic";
        if (holdsTrafficFiles(traffic)) {
            return traffic;
        }
    }
    return std::nullopt;
}

} // namespace quillby
