/*
 * Builds the whole text in memory, then creates the folder and writes the file in binary mode so
 * the CR LF ends reach the disk unchanged; a stream that has failed after the write throws
 * std::runtime_error naming the file.
 */
#include "support/AircraftFolder.h"

#include <fstream>
#include <stdexcept>

namespace quillby::test {

std::filesystem::path writeAircraftFolder(const std::filesystem::path& folder,
                                          const std::vector<Livery>& liveries) {
    std::string text;
    for (std::size_t n = 0; n < liveries.size(); ++n) {
        text += "[fltsim." + std::to_string(n) + "]\r\n";
        text += "title=" + liveries[n].title + "\r\n";
        // An empty airline writes no atc_airline line at all, so a reader falls back to its own
        // default for that key.
        if (!liveries[n].airline.empty()) {
            text += "atc_airline=" + liveries[n].airline + "\r\n";
        }
    }
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "aircraft.cfg";
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

} // namespace quillby::test
