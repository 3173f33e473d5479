#pragma once

#include <cstddef>
#include <filesystem>

namespace quillby::bench {

// A traffic folder of realistic shape for measurements: `sets` sets of FlightPlans_XXn.txt,
// Aircraft_XXn.txt and Airports_XXn.txt written in the packages' style (a comment header, section
// comments, a few switched-off "//#" lines and blank lines, CR LF), `lines` flight plan lines in
// all. Lines are weekly ("WEEK", "d/hh:mm" with "@" arrivals) for the most part, as packages
// write them, the rest daily (24Hr, 12Hr, 8Hr); two to eight legs each, closing where they
// start, among a few hundred airports of one region with positions, each leg's block time its
// great-circle distance at the aircraft's cruise speed and 15 to 40 minutes more, as airlines
// time theirs. A fifth of the sets say //FSXDAYS=TRUE.
// The same seed gives the same folder.
void writeTrafficFolder(const std::filesystem::path& folder, std::size_t sets, std::size_t lines,
                        unsigned seed = 2004);

} // namespace quillby::bench
