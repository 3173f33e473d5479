#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quillby::test {

// One livery of an aircraft.cfg: the title of its [fltsim.N] section and, unless empty, its
// atc_airline.
struct Livery {
    std::string title;
    std::string airline = {};
};

// Makes the aircraft folder `folder` (with its parents) holding an aircraft.cfg of these liveries,
// [fltsim.0] upward, its lines ending in CR LF as the simulator's own files do. Returns the
// file's path.
std::filesystem::path writeAircraftFolder(const std::filesystem::path& folder,
                                          const std::vector<Livery>& liveries);

} // namespace quillby::test
