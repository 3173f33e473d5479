/*
 * Checks HostPath, which turns a Windows path into a host path inside a Wine prefix. The drive
 * letter picks a drive folder of the prefix. Each later component is matched against the names on
 * disk without regard to case, with "." and ".." resolved and doubled separators ignored. A
 * component that matches nothing is kept as given, so paths to new files still map. The fixture
 * points z: at a host folder of the test so a second drive can be checked; mapBelow, host paths
 * and ties between names differing only in case follow the same rules.
 */
#include "platform/HostPath.h"

#include "platform/FileIo.h"
#include "support/TempDir.h"
#include "support/WinePrefix.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace quillby {
namespace {

namespace fs = std::filesystem;

// A simulator in a Wine prefix, with z: pointing at a host folder of the test instead of "/".
class HostPathTest : public test::SimulatorInWinePrefix {
protected:
    HostPathTest() {
#ifndef _WIN32
        // z: is a link inside the prefix's dosdevices folder, and the mapping follows it to the
        // test's host folder.
        fs::create_symlink(m_dir / "host", m_dir / "prefix/dosdevices/z:");
        m_dir.write("prefix/drive_c/FS2002/Aircraft/B737_400/Aircraft.cfg", "");
        m_dir.write("prefix/drive_c/FS2002/Aircraft/c172/aircraft.cfg", "");
        m_dir.write("prefix/drive_c/FS2002 \xC3\x89"
                    "dition/x",
                    "");
        m_dir.write("host/data/Flight.cds", "");
#endif
    }

    fs::path driveC() const {
        return m_dir / "prefix/drive_c";
    }
    HostPath paths() const {
        return HostPath(m_dir / "prefix");
    }
};

TEST_F(HostPathTest, MapsDrivesAndMatchesEachComponentWithoutRegardToCase) {
    const fs::path fs2002 = driveC() / "FS2002";
    // A ".." at the drive's root stays there: after Aircraft\..\.. the path is at drive_c, the
    // next ".." changes nothing, and FS2002 follows. Single-byte accented bytes map to, and fold
    // case with, their UTF-8 names on disk.
    const std::pair<const char*, fs::path> cases[] = {
        {"C:\\FS2002\\aircraft\\b737_400\\aircraft.cfg", fs2002 / "Aircraft/B737_400/Aircraft.cfg"},
        {"c:\\fs2002\\\\AIRCRAFT\\", fs2002 / "Aircraft"},
        {"C:/FS2002/aircraft/C172", fs2002 / "Aircraft/c172"},
        {"C:\\FS2002\\aircraft\\..\\.\\Aircraft\\..\\..\\..\\FS2002", fs2002},
        {"C:", driveC()},
        {"C:\\FS2002\\aircraft\\New Folder\\new.cfg", fs2002 / "Aircraft/New Folder/new.cfg"},
        {"C:\\fs2002 \xE9"
         "DITION\\X",
         driveC() / "FS2002 \xC3\x89"
                    "dition/x"},
        {"C:\\Caf\xE9\\x", driveC() / "Caf\xC3\xA9/x"},
        {"Z:\\DATA\\flight.cds", m_dir / "host/data/Flight.cds"},
    };
    for (const auto& [windowsPath, expected] : cases) {
        EXPECT_EQ(paths().map(windowsPath), expected) << windowsPath;
    }
}

TEST_F(HostPathTest, MapsBelowAMappedFolderAsTheWholePathMaps) {
    const std::string root = "C:\\fs2002\\AIRCRAFT";
    // value() asserts the root maps. mapBelow then resolves the relative tail from that host
    // folder, with either separator and "..", exactly as the full Windows path would.
    const fs::path folder = paths().map(root).value();
    for (const char* below : {"b737_400\\aircraft.cfg", "C172/AIRCRAFT.CFG", "c172\\new.cfg",
                              "New Folder\\x.cfg", "c172\\..\\B737_400\\aircraft.CFG"}) {
        EXPECT_EQ(paths().mapBelow(folder, below), paths().map(root + "\\" + below)) << below;
    }
}

TEST_F(HostPathTest, UsesAHostPathAsItIsWithTheSameMatching) {
    const std::string host = (m_dir / "HOST").string();
    // A path already under the host tree skips drive mapping, but each component is still matched
    // case-blind. A missing last name is kept as written.
    EXPECT_EQ(paths().map(host + "/Data\\FLIGHT.CDS"), m_dir / "host/data/Flight.cds");
    EXPECT_EQ(paths().map(host + "/data/aircraft.cds"), m_dir / "host/data/aircraft.cds");
}

TEST_F(HostPathTest, PrefersTheExactNameThenTheFirstInByteOrder) {
    // For two folders that differ only in case, an exact match wins. Otherwise the first name in
    // byte order wins, and capitals sort before lower case.
    fs::create_directory(driveC() / "FS2002/aircraft");
    fs::create_directory(driveC() / "FS2002/AIRCRAFT");
    EXPECT_EQ(paths().map("C:\\FS2002\\aircraft"), driveC() / "FS2002/aircraft");
    EXPECT_EQ(paths().map("C:\\FS2002\\AIRCRAFT"), driveC() / "FS2002/AIRCRAFT");
    EXPECT_EQ(paths().map("C:\\FS2002\\aIrCrAfT"), driveC() / "FS2002/AIRCRAFT");
}

// Opening a file by name and mapping a program's path follow one rule: the Windows-1252 letters
// fold, and of several matches the first name in byte order wins, whatever order the folder
// lists them in.
TEST_F(HostPathTest, FindsTheSameFileAsTheFileFunctionsByOneRule) {
    m_dir.write("host/data/flight.cds", "");
    m_dir.write("host/data/FLIGHT.CDS", "");
    m_dir.write("host/data/\xC3\x89T\xC3\x89.cds", ""); // "ÉTÉ.cds"
    const std::string host = (m_dir / "host").string();
    // findFileIgnoringCase and map pick the same file among the case variants. A name that matches
    // nothing comes back unchanged.
    EXPECT_EQ(findFileIgnoringCase(m_dir / "host/data/fLiGhT.cDs"), m_dir / "host/data/FLIGHT.CDS");
    EXPECT_EQ(paths().map(host + "/data/fLiGhT.cDs"), m_dir / "host/data/FLIGHT.CDS");
    EXPECT_EQ(findFileIgnoringCase(m_dir / "host/data/\xC3\xA9t\xC3\xA9.cds"),
              m_dir / "host/data/\xC3\x89T\xC3\x89.cds");
    EXPECT_EQ(paths().map(host + "/data/\xE9t\xE9.cds"), m_dir / "host/data/\xC3\x89T\xC3\x89.cds");
    EXPECT_EQ(findFileIgnoringCase(m_dir / "host/data/none.cds"), m_dir / "host/data/none.cds");
}

TEST_F(HostPathTest, DoesNotMapWhatThePrefixDoesNotHave) {
    for (const char* path : {"D:\\FS2002", "\\aircraft\\", "\\\\server\\share\\FS2002"}) {
        // A drive missing from the prefix, a path without a drive, a network share, and any path
        // under a prefix folder that does not exist all give nullopt.
        EXPECT_EQ(paths().map(path), std::nullopt) << path;
    }
    EXPECT_EQ(HostPath(m_dir / "no prefix").map("C:\\FS2002"), std::nullopt);
}

} // namespace
} // namespace quillby
