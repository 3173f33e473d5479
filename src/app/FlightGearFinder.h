#pragma once

#include "platform/Environment.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace quillby {

// Where FlightGear's data folder usually lies, the likeliest first: $FG_ROOT; then on Linux
// games/flightgear and flightgear under each folder of $XDG_DATA_DIRS (by default
// /usr/local/share and /usr/share, so Debian's /usr/share/games/flightgear); on Windows the data
// folder of each FlightGear* folder in Program Files, the newest version first.
std::vector<std::filesystem::path> flightGearDataFolders(const Environment& environment);

// The AI/Traffic folder of the first of those data folders that has one with a traffic file
// (*.xml) in it or in its sub-folders; none when FlightGear's traffic is not installed.
std::optional<std::filesystem::path> findFlightGearTraffic(const Environment& environment);

} // namespace quillby
