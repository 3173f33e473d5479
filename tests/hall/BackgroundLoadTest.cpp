// The hall board's reads in a worker thread: only the newest is handed over.
#include "hall/BackgroundLoad.h"

#include "BoardFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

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

// Files changed again and again while a folder is read: the read running stops for the
// newest, those started between are never begun, and only the newest is handed over.
TEST(BackgroundLoad, RunsOneReadAndKeepsOnlyTheNewestWaiting) {
    // Forty sets of 200 lines each: a read that takes a while.
    quillby::test::TempDir traffic;
    std::string plans;
    for (int i = 0; i < 200; ++i) {
        plans += "AC#1,I-T" + std::to_string(100 + i) +
                 ",100%,24Hr,IFR,08:00:00,09:00:00,100,F,101,LSZH,10:00:00,11:00:00,100,F,102,"
                 "LIRF\r\n";
    }
    for (int set = 0; set < 40; ++set) {
        traffic.write("FlightPlans_" + std::to_string(set) + ".txt", plans);
        traffic.write("Aircraft_" + std::to_string(set) + ".txt",
                      "AC#1,450,\"Airbus A320-200 Swissair\"\r\n");
    }
    BackgroundLoad load;
    std::vector<BackgroundLoad::Source> handed;
    QObject::connect(&load, &BackgroundLoad::loaded,
                     [&handed](BackgroundLoad::Source source) { handed.push_back(source); });
    load.start(requestFor(traffic.path()));
    ASSERT_TRUE(QTest::qWaitFor([&load] { return load.readsBegun() == 1; }, 10000));
    for (int i = 0; i < 10; ++i) {
        load.start(requestFor(traffic.path()));
    }
    load.start(requestFor(sourceDir() / "data/demo/traffic"));
    load.waitForReads();
    QCoreApplication::processEvents();
    EXPECT_EQ(load.mostReadsAtOnce(), 1);
    EXPECT_LE(load.readsBegun(), 2) << "the first, stopped, and the newest";
    ASSERT_EQ(handed.size(), 1u);
    ASSERT_NE(handed[0]->traffic, nullptr);
    EXPECT_EQ(handed[0]->traffic->reading.summary.sets, 2u) << "the demo's two sets, not the forty";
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
