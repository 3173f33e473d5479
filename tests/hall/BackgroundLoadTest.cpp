// The hall board's reads in a worker thread: only the newest is handed over.
#include "hall/BackgroundLoad.h"

#include "BoardFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace quillby::hall::test {
namespace {

hallview::BoardSourceRequest requestFor(const std::filesystem::path& folder) {
    hallview::BoardSourceRequest request;
    request.folders = {folder};
    request.simulatorFolder = (sourceDir() / "data/demo/FS2002").string();
    request.airportList = sourceDir() / "data/Airport.cds";
    request.zoneTable = sourceDir() / "data/AirportZones.csv";
    return request;
}

TEST(BackgroundLoad, HandsOverOnlyTheNewestRead) {
    BackgroundLoad load;
    std::vector<BackgroundLoad::Source> handed;
    QObject::connect(&load, &BackgroundLoad::loaded,
                     [&handed](BackgroundLoad::Source source) { handed.push_back(source); });
    load.start(requestFor(sourceDir() / "data/demo/traffic"));
    load.start(requestFor(sourceDir() / "data/demo/no such folder"));
    EXPECT_TRUE(load.running());
    load.waitForReads();
    QCoreApplication::processEvents();
    ASSERT_EQ(handed.size(), 1u);
    // The newest read is of a folder that is not there: no set, and the folder told.
    ASSERT_NE(handed[0]->traffic, nullptr);
    EXPECT_EQ(handed[0]->traffic->reading.summary.sets, 0u)
        << "the read started first was handed over too";
    EXPECT_EQ(handed[0]->traffic->reading.summary.pathsUnread, 1u);
    EXPECT_FALSE(load.running());
}

// The shipped tables come first, so that the board names the airport and keeps its time while
// the traffic is read; of the newest read only.
TEST(BackgroundLoad, HandsOverTheTablesBeforeTheTraffic) {
    BackgroundLoad load;
    std::vector<std::string> events;
    QObject::connect(&load, &BackgroundLoad::tablesRead, [&events](BackgroundLoad::Source tables) {
        events.push_back(std::string("tables ") + (tables->traffic ? "with" : "without") +
                         " traffic, " + tables->reference().shownZone("LIRF", false).zone.name());
    });
    QObject::connect(&load, &BackgroundLoad::loaded, [&events](BackgroundLoad::Source source) {
        events.push_back(std::string("loaded ") + (source->traffic ? "with" : "without") +
                         " traffic");
    });
    load.start(requestFor(sourceDir() / "data/demo/no such folder"));
    load.start(requestFor(sourceDir() / "data/demo/traffic"));
    load.waitForReads();
    QCoreApplication::processEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"tables without traffic, Europe/Rome",
                                                "loaded with traffic"}));
}

} // namespace
} // namespace quillby::hall::test
