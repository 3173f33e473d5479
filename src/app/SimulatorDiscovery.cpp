/*
 * Lists the simulator's aircraft sub-folders through a DirectorySearch, so the same code runs on
 * the host's search or a test's. Paths are Windows strings built by appending backslash parts to
 * FSPath. The folder test keeps only entries whose attributes are the directory bit alone, and
 * countFoldersLeftOut counts the directories it rejects, for a message to the user.
 */
#include "app/SimulatorDiscovery.h"

namespace quillby {

std::string aircraftFolderPath(std::string_view FSPath) {
    std::string path(FSPath);
    path += "\\aircraft\\";
    return path;
}

bool hasAircraftFolder(std::string_view FSPath, const DirectorySearch& search) {
    if (FSPath.empty()) {
        return false;
    }
    bool folder = false;
    search.find(std::string(FSPath) + "\\aircraft", [&folder](const DirectoryEntry& entry) {
        // Several entries may come back. Any one with the directory bit makes the answer true,
        // while a plain file named "aircraft" does not.
        folder = folder || (entry.attributes & FileAttribute::kDirectory) != 0;
    });
    return folder;
}

AircraftFolderList listAircraftFolders(std::string_view FSPath, const DirectorySearch& search,
                                       const CountedEntryHandler& onCounted) {
    AircraftFolderList folders;
    search.find(aircraftFolderPath(FSPath) + "*.*", [&](const DirectoryEntry& entry) {
        if (!passesFolderTest(entry.attributes)) {
            return;
        }
        // "." and ".." still reach onCounted below, so the gauge rises for them too.
        if (entry.name != "." && entry.name != "..") {
            folders.push_back(entry.name);
        }
        if (onCounted) {
            onCounted(entry);
        }
    });
    return folders;
}

std::size_t countFoldersLeftOut(std::string_view FSPath, const DirectorySearch& search) {
    std::size_t skipped = 0;
    search.find(aircraftFolderPath(FSPath) + "*.*", [&](const DirectoryEntry& entry) {
        // Only directories are counted, so files, which always fail the test, are never reported
        // as left-out folders.
        if ((entry.attributes & FileAttribute::kDirectory) != 0 &&
            !passesFolderTest(entry.attributes) && entry.name != "." && entry.name != "..") {
            ++skipped;
        }
    });
    return skipped;
}

std::string foldersLeftOutText(std::size_t count) {
    // A count of 0 takes the plural form: "0 aircraft folders are left out ...".
    return count == 1 ? "1 aircraft folder is left out because it is read-only, hidden or marked "
                        "otherwise"
                      : std::to_string(count) +
                            " aircraft folders are left out because they are read-only, hidden "
                            "or marked otherwise";
}

} // namespace quillby
