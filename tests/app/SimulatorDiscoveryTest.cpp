/*
 * Tests how the simulator path is read from a Wine registry and how aircraft folders are listed
 * under it. DiscoveryTest runs listAircraftFolders through a HostDirectorySearch over the test
 * prefix. It records every entry passed to the counting callback, so each test sees both the
 * folders kept and the entries counted. PreparedSearch replaces the disk with fixed entries, so
 * the search pattern and the attribute rule can be checked directly, without files.
 */
#include "app/SimulatorDiscovery.h"

#include "platform/WineRegistry.h"
#include "support/Samples.h"
#include "support/TempDir.h"
#include "support/WinePrefix.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillby {
namespace {

namespace fs = std::filesystem;

// The simulator in a Wine prefix; on Windows the start-up tests and the differential tests look
// at discovery instead.
class DiscoveryTest : public test::SimulatorInWinePrefix {
protected:
    // Holds both the folders that listing returns and every entry the callback saw, because the
    // two differ: dot entries are counted but never listed.
    struct Listing {
        AircraftFolderList folders;
        std::vector<std::string> counted; // names handed to the gauge, in order
    };

    // Runs a real listing against the prefix and appends each counted entry's name in the order
    // the callback fires.
    Listing list(std::string_view FSPath) const {
        Listing listing;
        listing.folders = listAircraftFolders(FSPath, m_search, [&](const DirectoryEntry& entry) {
            listing.counted.push_back(entry.name);
        });
        return listing;
    }

    // Maps Windows paths such as "C:\FS2002" onto the folders under the test prefix.
    HostDirectorySearch m_search{HostPath(m_dir / "prefix")};
};

TEST_F(DiscoveryTest, ListsPlainFoldersAndCountsTheDotEntriesToo) {
    fs::create_directories(m_aircraft / "c172");
    fs::create_directories(m_aircraft / "b737_400");
    m_dir.write("prefix/drive_c/FS2002/Aircraft/readme.txt", "");
    // The registry text stores the path with doubled backslashes, and findSimulatorPath returns it
    // with single ones.
    const WineRegistry registry = WineRegistry::fromText(test::registryWithExePath("C:\\\\FS2002"));

    const std::string FSPath = findSimulatorPath(registry);
    EXPECT_EQ(FSPath, "C:\\FS2002");
    const Listing listing = list(FSPath);
    EXPECT_EQ(listing.folders, (AircraftFolderList{"b737_400", "c172"}));
    // "." and ".." are counted along with the two folders, while readme.txt is neither listed nor
    // counted.
    EXPECT_EQ(listing.counted, (std::vector<std::string>{".", "..", "b737_400", "c172"}));

    // The same path with a trailing backslash, as some installers store it, finds the same.
    EXPECT_EQ(list("C:\\FS2002\\").folders, listing.folders);
}

TEST_F(DiscoveryTest, FoldersWithFurtherAttributesFailTheTest) {
    fs::create_directories(m_aircraft / "b737_400");
    fs::create_directories(m_aircraft / "c172");
    // A hidden folder and a folder made read-only carry extra attributes, so neither is listed or
    // counted.
    fs::create_directories(m_aircraft / ".backup"); // hidden
    // Removing owner_write is what makes c172 read-only.
    fs::permissions(m_aircraft / "c172", fs::perms::owner_read | fs::perms::owner_exec);

    const Listing listing = list("C:\\FS2002");
    EXPECT_EQ(listing.folders, (AircraftFolderList{"b737_400"}));
    EXPECT_EQ(listing.counted, (std::vector<std::string>{".", "..", "b737_400"}));
}

TEST_F(DiscoveryTest, AFolderOfFilesOnlyCountsItsDotEntries) {
    m_dir.write("prefix/drive_c/FS2002/Aircraft/readme.txt", "");
    m_dir.write("prefix/drive_c/FS2002/Aircraft/aircraft.cfg", "");
    const Listing listing = list("C:\\FS2002");
    EXPECT_TRUE(listing.folders.empty());
    // Only the dot entries reach the callback; the two files are left out.
    EXPECT_EQ(listing.counted, (std::vector<std::string>{".", ".."}));
}

TEST_F(DiscoveryTest, NoInstallationGivesNothingAndCountsNothing) {
    const WineRegistry noKey = WineRegistry::fromText("WINE REGISTRY Version 2\n");
    EXPECT_EQ(findSimulatorPath(noKey), "");
    // The cases are an empty path, a missing folder, a drive the prefix lacks, and a path inside
    // the aircraft folder; none yields any entry.
    for (const char* FSPath : {"", "C:\\Nowhere", "Q:\\FS2002", "C:\\FS2002\\Aircraft\\x"}) {
        SCOPED_TRACE(FSPath);
        const Listing listing = list(FSPath);
        EXPECT_TRUE(listing.folders.empty());
        EXPECT_TRUE(listing.counted.empty());
    }
}

TEST_F(DiscoveryTest, AnAircraftFolderIsAFolderOfThatNameInAnyCase) {
    // The lookup ignores case in both the given path and the names on disk, and it accepts a
    // trailing backslash.
    EXPECT_TRUE(hasAircraftFolder("C:\\FS2002", m_search)); // "Aircraft" on disk
    EXPECT_TRUE(hasAircraftFolder("c:\\fs2002\\", m_search));
    fs::create_directories(m_dir / "prefix/drive_c/Capitals/AIRCRAFT");
    EXPECT_TRUE(hasAircraftFolder("C:\\Capitals", m_search));
    // A plain file named "aircraft" does not count as the aircraft folder.
    m_dir.write("prefix/drive_c/File/aircraft", "");
    for (const char* FSPath : {"", "C:\\File", "C:\\Nowhere", "Q:\\FS2002"}) {
        EXPECT_FALSE(hasAircraftFolder(FSPath, m_search)) << FSPath;
    }
}

TEST_F(DiscoveryTest, ReadsTheRegistriesOfRealPrefixesInPlace) {
    const auto win64 = test::sample("wine/win64-prefix/system.reg");
    const auto wow64 = test::sample("wine/wow64-prefix/system.reg");
    // Skips instead of failing when the sample registries are absent.
    if (!win64 || !wow64) {
        GTEST_SKIP() << "no samples folder";
    }
    fs::create_directories(m_aircraft / "b737_400");
    const std::string FSPath = findSimulatorPath(WineRegistry::load(*win64));
    EXPECT_EQ(FSPath, "C:\\FS2002");
    EXPECT_EQ(list(FSPath).folders, (AircraftFolderList{"b737_400"}));

    // Written through the 32-bit view, with a trailing backslash, on a drive our prefix lacks.
    const std::string onD = findSimulatorPath(WineRegistry::load(*wow64));
    EXPECT_EQ(onD, "D:\\Jeux\\Microsoft Games\\FS2002 \xC9"
                   "dition\\");
    // The path is on drive D:, which the test prefix cannot map, so nothing is counted.
    EXPECT_TRUE(list(onD).counted.empty());
}

// A directory search that answers with prepared entries and remembers what it was asked.
class PreparedSearch final : public DirectorySearch {
public:
    // The same entries are handed out in the given order on every call.
    explicit PreparedSearch(std::vector<DirectoryEntry> entries) : m_entries(std::move(entries)) {}
    void find(std::string_view pattern, const EntryHandler& onEntry) const override {
        // Every pattern asked for is kept, which is why m_patterns is mutable while find is const.
        m_patterns.emplace_back(pattern);
        for (const DirectoryEntry& e : m_entries) {
            onEntry(e);
        }
    }
    mutable std::vector<std::string> m_patterns;

private:
    std::vector<DirectoryEntry> m_entries;
};

TEST(AircraftFolderList, SearchesFSPathPlusAircraftByPlainConcatenation) {
    const PreparedSearch search({});
    // The pattern is FSPath followed by "\aircraft\*.*" with no tidying. A trailing backslash
    // therefore doubles, and an empty path yields a pattern that starts with a backslash.
    for (const char* FSPath : {"C:\\FS2002", "C:\\FS2002\\", ""}) {
        (void)listAircraftFolders(FSPath, search);
    }
    EXPECT_EQ(search.m_patterns,
              (std::vector<std::string>{"C:\\FS2002\\aircraft\\*.*", "C:\\FS2002\\\\aircraft\\*.*",
                                        "\\aircraft\\*.*"}));
}

TEST(AircraftFolderList, TakesOnlyEntriesWithNoAttributeButTheDirectoryBit) {
    // Only the entries whose attribute value is exactly 0x10 or 0x00 get through. "." (0x10) is
    // counted but not listed, ".." (0x11) is dropped, and 0x11, 0x12, 0x14, 0x20, 0x30 and 0x50
    // are all refused.
    const PreparedSearch search({{".", 0x10},
                                 {"..", 0x11}, // a read-only parent: not counted
                                 {"plain", 0x10},
                                 {"no bits", 0x00},
                                 {"read-only", 0x11},
                                 {"hidden", 0x12},
                                 {"system", 0x14},
                                 {"archived", 0x30},
                                 {"file", 0x20},
                                 {"odd bit", 0x50}});
    std::vector<std::string> counted;
    const AircraftFolderList folders = listAircraftFolders(
        "C:\\FS2002", search, [&](const DirectoryEntry& e) { counted.push_back(e.name); });
    // Listed names keep the order the search gave them, with the dot entry left out.
    EXPECT_EQ(folders, (AircraftFolderList{"plain", "no bits"}));
    EXPECT_EQ(counted, (std::vector<std::string>{".", "plain", "no bits"}));
}

} // namespace
} // namespace quillby
