/*
 * Reads and writes the hall board's settings in one section of the settings file. Reading turns
 * missing, malformed or out-of-range numbers into defaults, and takes a window rectangle only when
 * all four parts parse. Writing rereads the whole file, sets every key of the section and writes
 * the file back atomically, so other sections keep their text.
 */
#include "hallview/HallBoardSettings.h"

#include "app/SettingsFile.h"
#include "platform/Error.h"
#include "platform/FileIo.h"
#include "text/IniFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>

namespace quillby::hallview {

namespace {

// The whole text must be a number: "12x", "" or " 12" give the fallback, as does any value outside
// [low, high].
int numberOr(const std::string& text, int fallback, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return fallback;
    }
    return value;
}

} // namespace

HallBoardSettings readHallBoardSettings(const std::filesystem::path& file) {
    const IniFile ini = IniFile::fromText(settingsFileText(file));
    const auto value = [&ini](const char* key) {
        return ini.readString(kHallBoardSection, key, "");
    };
    HallBoardSettings settings;
    // Folders are numbered from 1 up to the stored count, at most 1000; blank entries, such as
    // those emptied on writing, are skipped.
    const int folders = numberOr(value("folders"), 0, 0, 1000);
    for (int i = 1; i <= folders; ++i) {
        std::string folder = value(("folder" + std::to_string(i)).c_str());
        if (!folder.empty()) {
            settings.trafficFolders.push_back(std::move(folder));
        }
    }
    settings.aircraftFolder = value("simulator");
    // Defaults to 10 minutes; values from 0 to 24 * 60 are accepted.
    settings.closedAfterMinutes = numberOr(value("closedAfter"), 10, 0, 24 * 60);
    // Only the exact words select these; anything else, including absence, gives the other choice.
    settings.plainLook = value("look") == "plain";
    settings.gmt = value("zone") == "gmt";
    settings.remarks = value("remarks") == "1";
    settings.airport = value("airport");
    settings.pages = numberOr(value("pages"), 3, 1, kMostBoardPages);
    // "x,y,width,height", as the window was left; anything else is none.
    const std::string window = value("window");
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int used = 0;
    // `%n` records how many characters were consumed, so trailing text is rejected:
    // "10,20,800,600" consumes all 13 characters and is accepted. Negative x and y pass.
    if (std::sscanf(window.c_str(), "%d,%d,%d,%d%n", &x, &y, &width, &height, &used) == 4 &&
        static_cast<std::size_t>(used) == window.size() && width > 0 && height > 0 &&
        width < 100'000 && height < 100'000) {
        settings.windowX = x;
        settings.windowY = y;
        settings.windowWidth = width;
        settings.windowHeight = height;
    }
    settings.fullScreen = value("fullScreen") == "1";
    return settings;
}

void writeHallBoardSettings(const std::filesystem::path& file, const HallBoardSettings& settings) {
    IniFile ini = IniFile::fromText(settingsFileText(file));
    // The stored count before this write, so that keys beyond the new count can be emptied.
    const int before = [&ini] {
        const std::string text = ini.readString(kHallBoardSection, "folders", "0");
        return numberOr(text, 0, 0, 1000);
    }();
    const int count = static_cast<int>(settings.trafficFolders.size());
    ini.writeString(kHallBoardSection, "folders", std::to_string(count));
    // Example: 5 folders before and 2 now writes folder1 and folder2, and empties folder3 to
    // folder5.
    for (int i = 1; i <= std::max(count, before); ++i) {
        // Folders no longer remembered are emptied: the profile functions keep keys once written.
        ini.writeString(kHallBoardSection, "folder" + std::to_string(i),
                        i <= count ? settings.trafficFolders[static_cast<std::size_t>(i - 1)]
                                   : std::string());
    }
    ini.writeString(kHallBoardSection, "simulator", settings.aircraftFolder);
    ini.writeString(kHallBoardSection, "closedAfter", std::to_string(settings.closedAfterMinutes));
    ini.writeString(kHallBoardSection, "look", settings.plainLook ? "plain" : "split-flap");
    ini.writeString(kHallBoardSection, "zone", settings.gmt ? "gmt" : "airport");
    ini.writeString(kHallBoardSection, "remarks", settings.remarks ? "1" : "0");
    ini.writeString(kHallBoardSection, "airport", settings.airport);
    ini.writeString(kHallBoardSection, "pages", std::to_string(settings.pages));
    // Without a positive size the stored window key is left as it was.
    if (settings.windowWidth > 0 && settings.windowHeight > 0) {
        ini.writeString(kHallBoardSection, "window",
                        std::to_string(settings.windowX) + "," + std::to_string(settings.windowY) +
                            "," + std::to_string(settings.windowWidth) + "," +
                            std::to_string(settings.windowHeight));
    }
    ini.writeString(kHallBoardSection, "fullScreen", settings.fullScreen ? "1" : "0");
    // Errors making the directory are ignored here.
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    writeFileAtomically(file, ini.text());
}

} // namespace quillby::hallview
