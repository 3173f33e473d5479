#pragma once

#include "platform/DirectorySearch.h"
#include "platform/Registry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillby {

// How the program finds the simulator at start-up: its installation folder `FSPath` from the
// registry (findSimulatorPath), then the aircraft sub-folders under it, whose aircraft.cfg files
// later give the airlines of the aircraft list. The registry and the directory search are passed
// in, so tests give their own.

// The bare names of the aircraft sub-folders (b737_400, never a path), in the order the
// directory search listed them.
using AircraftFolderList = std::vector<std::string>;

// The folder whose sub-folders are the aircraft: FSPath + "\aircraft\", by plain concatenation,
// so an FSPath with a trailing backslash gives "C:\FS2002\\aircraft\" and an empty one the
// aircraft folder at the root of the current drive.
std::string aircraftFolderPath(std::string_view FSPath);

// Whether the simulator's folder `FSPath` holds an aircraft folder, as Windows sees it: a folder
// named "aircraft" in any case of its letters (the search compares names so). An empty FSPath
// names no simulator and has none.
bool hasAircraftFolder(std::string_view FSPath, const DirectorySearch& search);

// The folder test: an entry passes when it carries no attribute bit besides the directory bit.
// So a folder that is also read-only, hidden or archived fails, as does every file; an entry
// with no attribute bit at all passes.
constexpr bool passesFolderTest(std::uint32_t attributes) {
    return (attributes & FileAttribute::kDirectory) == attributes;
}

// Called for every entry that passes the folder test, "." and ".." included, after the entry
// has been added to the list: the splash window raises its gauge by one and pauses there.
using CountedEntryHandler = std::function<void(const DirectoryEntry&)>;

// Lists the sub-folders of the aircraft folder of `FSPath` that pass the folder test, searching
// aircraftFolderPath(FSPath) + "*.*" for entries of every kind. "." and ".." pass and are
// counted like the others but are not listed. A missing folder, or an FSPath the host cannot
// map, gives an empty list and no call of `onCounted`: the aircraft import then finds no
// configuration file, which is no error.
AircraftFolderList listAircraftFolders(std::string_view FSPath, const DirectorySearch& search,
                                       const CountedEntryHandler& onCounted = {});

// The sub-folders of the aircraft folder that the folder test leaves out for their read-only,
// hidden or other attributes. A simulator folder copied without write permission would
// otherwise give an aircraft table without airlines and no word why.
std::size_t countFoldersLeftOut(std::string_view FSPath, const DirectorySearch& search);

// "1 aircraft folder is left out because it is read-only, hidden or marked otherwise", or the
// same of several.
std::string foldersLeftOutText(std::size_t count);

} // namespace quillby
