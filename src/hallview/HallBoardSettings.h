#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quillby::hallview {

// What the hall board remembers, in a section of its own, [HallBoard], of the settings file
// "tavro.ini" that the main window keeps its default airport in. Every other section and line of
// the file is kept as it was.
struct HallBoardSettings {
    std::vector<std::string> trafficFolders; // UTF-8 paths
    std::string aircraftFolder;              // the simulator's folder; empty: found through Wine
    int closedAfterMinutes = 10;             // a flight stays this long after its time
    bool plainLook = false;                  // the plain table instead of the split-flap look
    bool gmt = false;                        // times in GMT instead of the airport's local time
    bool remarks = false;                    // the plain look's remarks column ("@", "TNG", "VFR")
    std::string airport;                     // the airport shown last
    int pages = 3;                           // the pages a board turns over; later rows wait
    // The window where it was left, in the screen's pixels; no width for none remembered.
    int windowX = 0;
    int windowY = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullScreen = false;

    friend bool operator==(const HallBoardSettings&, const HallBoardSettings&) = default;
};

inline constexpr const char* kHallBoardSection = "HallBoard";
inline constexpr int kMostBoardPages = 20;

// The settings in the file; the defaults for a file or keys that are not there. A file that is
// there but cannot be read is an Error naming it.
HallBoardSettings readHallBoardSettings(const std::filesystem::path& file);

// Writes the settings into the file's [HallBoard] section, keeping every other line; the file
// is replaced whole or not at all, its folder made when missing. An Error names the file when it
// cannot be read again or written.
void writeHallBoardSettings(const std::filesystem::path& file, const HallBoardSettings& settings);

} // namespace quillby::hallview
