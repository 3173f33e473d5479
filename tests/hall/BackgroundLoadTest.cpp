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
    EXPECT_EQ(handed[0]->traffic, nullptr) << "the read started first was handed over too";
    EXPECT_FALSE(handed[0]->problem.empty());
    EXPECT_FALSE(load.running());
}

} // namespace
} // namespace quillby::hall::test
