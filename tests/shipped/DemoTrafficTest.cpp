// The demo traffic packages Quillby ships, data/demo/traffic/: read by the forgiving reader with
// the demo installation's aircraft.cfg files, as `quillby-cli traffic check` reads them.
#include "app/SimulatorDiscovery.h"
#include "import/AircraftConfigReader.h"
#include "platform/DirectorySearch.h"
#include "platform/HostPath.h"
#include "shipped/ShippedData.h"
#include "traffic/ConfigTitleAirlines.h"
#include "traffic/TrafficReader.h"
#include "traffic/TrafficSets.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillby {
namespace {

namespace fs = std::filesystem;

TEST(DemoTraffic, ReadsEveryLineAndFindsEveryTitle) {
    // The installation is given by its absolute host path, and HostPath is built from an empty
    // path instead of the demo's Wine prefix.
    const std::string FSPath = fs::absolute(test::shipped("demo/FS2002")).string();
    const HostPath paths{fs::path()};
    const HostDirectorySearch search(paths);
    const AircraftFolderList folders = listAircraftFolders(FSPath, search);
    AircraftConfigReader reader(FSPath, folders, paths);
    // Wraps the aircraft.cfg reader so the traffic reader can look each aircraft's title up in the
    // demo's liveries.
    traffic::ConfigTitleAirlines titles(reader);

    const fs::path given[] = {test::shipped("demo/traffic")};
    const traffic::FoundSets found = traffic::findTrafficSets(given);
    // Diagnostics from finding the sets are passed on into loading, so the emptiness check below
    // covers both steps.
    traffic::Diagnostics diagnostics = found.diagnostics;
    const std::vector<traffic::TrafficSource> sources =
        traffic::loadTrafficSources(found.sets, diagnostics);
    traffic::ReadOptions options;
    options.titles = &titles;
    // Passing titles is what lets the reading set titleFound on each aircraft checked below.
    const traffic::TrafficReading reading = traffic::readTraffic(sources, options);

    EXPECT_TRUE(diagnostics.empty());
    EXPECT_EQ(reading.summary.sets, 2U);
    EXPECT_EQ(reading.summary.skipped(), 0U);
    // Nothing may be skipped, yet some flights must be counted as switched off.
    EXPECT_GT(reading.summary.switchedOff, 0U);
    for (const traffic::AircraftInfo& aircraft : reading.schedule.aircraft()) {
        EXPECT_TRUE(aircraft.titleFound) << reading.schedule.text(aircraft.title);
    }
    // Its fixed arrivals are ordinary block times: nothing to tell.
    std::vector<std::string> texts;
    for (const traffic::Diagnostic& diagnostic : reading.diagnostics) {
        texts.push_back(diagnostic.text());
    }
    // Comparing with an empty vector prints every diagnostic's text when the check fails.
    EXPECT_EQ(texts, std::vector<std::string>{});
}

} // namespace
} // namespace quillby
