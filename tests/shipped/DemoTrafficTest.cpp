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
    const std::string FSPath = fs::absolute(test::shipped("demo/FS2002")).string();
    const HostPath paths{fs::path()};
    const HostDirectorySearch search(paths);
    const AircraftFolderList folders = listAircraftFolders(FSPath, search);
    AircraftConfigReader reader(FSPath, folders, paths);
    traffic::ConfigTitleAirlines titles(reader);

    const fs::path given[] = {test::shipped("demo/traffic")};
    const traffic::FoundSets found = traffic::findTrafficSets(given);
    traffic::Diagnostics diagnostics = found.diagnostics;
    const std::vector<traffic::TrafficSource> sources =
        traffic::loadTrafficSources(found.sets, diagnostics);
    traffic::ReadOptions options;
    options.titles = &titles;
    const traffic::TrafficReading reading = traffic::readTraffic(sources, options);

    EXPECT_TRUE(diagnostics.empty());
    EXPECT_EQ(reading.summary.sets, 2U);
    EXPECT_EQ(reading.summary.skipped(), 0U);
    EXPECT_GT(reading.summary.switchedOff, 0U);
    for (const traffic::AircraftInfo& aircraft : reading.schedule.aircraft()) {
        EXPECT_TRUE(aircraft.titleFound) << reading.schedule.text(aircraft.title);
    }
    // The one warning the README shows: a fixed arrival far later than the aircraft needs.
    ASSERT_EQ(reading.diagnostics.size(), 1U);
    EXPECT_NE(reading.diagnostics[0].text().find(
                  "FlightPlans_AZA.txt:16: leg 1 LIRF-LEMD: the fixed arrival 12:00"),
              std::string::npos)
        << reading.diagnostics[0].text();
}

} // namespace
} // namespace quillby
