#pragma once

#include "hall/BoardWindow.h"
#include "support/TempDir.h"
#include "zones/LocalTime.h"

#include <functional>
#include <memory>

namespace quillby::hall::test {

inline std::filesystem::path sourceDir() {
    return QUILLBY_SOURCE_DIR;
}

// A hall board on the demo traffic (its simulator found through the demo's Wine prefix), the
// shipped airport list and zone table, a settings file of its own that already holds the main
// window's [Airport] section, and a fixed clock: Wednesday 2026-12-16, 08:00 GMT (09:00 in
// Rome).
struct BoardFixture {
    quillby::test::TempDir dir;
    std::int64_t nowMs = zones::gmtSeconds(2026, 12, 16, 8, 0) * 1000;
    std::filesystem::path settings;
    std::unique_ptr<BoardWindow> window;

    static constexpr const char* kMainSection = "[Airport]\r\ndefault=LIRF\r\n";

    // `adjust` changes the options before the window is made (what the command line gives).
    explicit BoardFixture(std::vector<std::filesystem::path> folders = {}, bool synchronous = true,
                          const std::function<void(BoardOptions&)>& adjust = {}) {
        settings = dir.write("tavro.ini", kMainSection);
        BoardOptions options;
        options.settingsFile = settings;
        options.clock = [this] { return nowMs; };
        options.folders =
            folders.empty() ? std::vector<std::filesystem::path>{sourceDir() / "data/demo/traffic"}
                            : std::move(folders);
        options.airportList = sourceDir() / "data/Airport.cds";
        options.zoneTable = sourceDir() / "data/AirportZones.csv";
        options.synchronousLoad = synchronous;
        options.environment.winePrefix = (sourceDir() / "data/demo/wine").string();
        // Not the FlightGear this machine may have installed.
        options.environment.xdgDataDirs = "/nonexistent";
        if (adjust) {
            adjust(options);
        }
        window = std::make_unique<BoardWindow>(std::move(options));
    }
};

} // namespace quillby::hall::test
