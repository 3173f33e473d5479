#include "traffic/TrafficSets.h"

#include "platform/Error.h"
#include "support/MessageOf.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillby::traffic {
namespace {

namespace fs = std::filesystem;

TEST(ClassifyTrafficFileTest, MatchesTheThreeNamesWithoutRegardToCase) {
    struct Case {
        std::string_view name;
        TrafficFileKind kind;
        std::string_view suffix;
    };
    const Case cases[] = {
        {"FlightPlans.TXT", TrafficFileKind::FlightPlans, ""},
        {"flightplans_EZY.txt", TrafficFileKind::FlightPlans, "_EZY"},
        {"AIRCRAFT_ezy.Txt", TrafficFileKind::Aircraft, "_ezy"},
        {"Airports_AIG_Easyjet.txt", TrafficFileKind::Airports, "_AIG_Easyjet"},
    };
    for (const Case& c : cases) {
        const auto name = classifyTrafficFile(c.name);
        ASSERT_TRUE(name) << c.name;
        EXPECT_EQ(name->kind, c.kind) << c.name;
        EXPECT_EQ(name->suffix, c.suffix) << c.name;
    }
    for (const std::string_view other : {"aircraft.cfg", "readme.txt", "FlightPlans_EZY.bak",
                                         "MyFlightPlans.txt", "Airport.cds"}) {
        EXPECT_FALSE(classifyTrafficFile(other)) << other;
    }
}

TEST(FindTrafficSetsTest, GroupsAFoldersFilesBySuffixInSuffixOrder) {
#ifdef _WIN32
    GTEST_SKIP() << "the expected texts name files as Linux writes them ('/', the case asked for)";
#endif
    const quillby::test::TempDir folder;
    for (const std::string_view name :
         {"FlightPlans_ezy.txt", "Aircraft_EZY.TXT", "Airports_Ezy.txt", "FlightPlans.TXT",
          "Aircraft.TXT", "flightplans_BAW.txt", "readme.txt", "FlightPlans_EZY.txt"}) {
        folder.write(name, "");
    }
    fs::create_directory(folder / "FlightPlans_sub.txt"); // a folder, not a file

    const fs::path paths[] = {folder.path()};
    const FoundSets found = findTrafficSets(paths);
    std::vector<std::string> sets;
    for (const TrafficFileSet& set : found.sets) {
        const auto name = [](const std::optional<fs::path>& path) {
            return path ? path->filename().string() : std::string("-");
        };
        sets.push_back(set.suffix + ": " + name(set.flightPlans) + " " + name(set.aircraft) + " " +
                       name(set.airports));
    }
    EXPECT_EQ(sets, (std::vector<std::string>{
                        ": FlightPlans.TXT Aircraft.TXT -",
                        "_BAW: flightplans_BAW.txt - -",
                        "_EZY: FlightPlans_EZY.txt Aircraft_EZY.TXT Airports_Ezy.txt",
                    }));
    ASSERT_EQ(found.diagnostics.size(), 1U);
    EXPECT_EQ(found.diagnostics[0].text(),
              (folder / "FlightPlans_ezy.txt").string() +
                  ": a second file of its kind in its set (FlightPlans_EZY.txt is read); not read");
}

TEST(FindTrafficSetsTest, TakesSingleFilesAndRefusesOthers) {
    const quillby::test::TempDir folder;
    const fs::path plans = folder.write("FlightPlans_X.txt", "");
    const fs::path aircraft = folder.write("Aircraft_X.txt", "");
    const fs::path other = folder.write("notes.txt", "");
    const fs::path given[] = {aircraft, plans};
    const FoundSets found = findTrafficSets(given);
    ASSERT_EQ(found.sets.size(), 1U);
    EXPECT_EQ(found.sets[0].flightPlans, plans);
    EXPECT_EQ(found.sets[0].aircraft, aircraft);

    const fs::path wrong[] = {other};
    EXPECT_EQ(quillby::test::messageOf([&] { (void)findTrafficSets(wrong); }),
              "\"" + other.string() +
                  "\" is not a traffic file: its name should be FlightPlans*.txt, "
                  "Aircraft*.txt or Airports*.txt");
    const fs::path missing[] = {folder / "nothing"};
    EXPECT_THROW(findTrafficSets(missing), Error);
}

TEST(LoadTrafficSourcesTest, ReportsAFileThatCannotBeReadAndLoadsTheRest) {
    const quillby::test::TempDir folder;
    TrafficFileSet set;
    set.folder = folder.path();
    set.flightPlans = folder.write("FlightPlans.txt", "AC#1\r\nAC#2\n");
    set.aircraft = folder / "Aircraft.txt"; // gone since it was found
    Diagnostics diagnostics;
    const TrafficFileSet sets[] = {set};
    const std::vector<TrafficSource> sources = loadTrafficSources(sets, diagnostics);
    ASSERT_EQ(sources.size(), 1U);
    ASSERT_TRUE(sources[0].flightPlans);
    EXPECT_EQ(sources[0].flightPlans->lines.count(), 2U);
    EXPECT_FALSE(sources[0].aircraft);
    ASSERT_EQ(diagnostics.size(), 1U);
    EXPECT_TRUE(diagnostics[0].skipped);
    EXPECT_EQ(diagnostics[0].line, 0U);
    EXPECT_NE(diagnostics[0].text().find((folder / "Aircraft.txt").string() + ": Cannot open file"),
              std::string::npos)
        << diagnostics[0].text();
}

} // namespace
} // namespace quillby::traffic
