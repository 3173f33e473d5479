/*
 * Checks HostDirectorySearch, which answers Windows-style path patterns from the folders of a Wine
 * prefix. It lists entries as name plus attribute mask, in the order Wine would. The fixture
 * builds an aircraft folder holding folders, files, a dot name, a read-only folder and file, UTF-8
 * accented names, a folder link and a dangling link. find collects, in call order, each entry the
 * search hands to the callback. The tests pin the order and masks, case-blind wildcard and
 * exact-path matching, host paths, and the patterns that find nothing.
 */
#include "platform/DirectorySearch.h"

#include "support/TempDir.h"
#include "support/WinePrefix.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace quillby {

// How a failed expectation shows an entry.
void PrintTo(const DirectoryEntry& e, std::ostream* out) {
    *out << "{" << e.name << ", 0x" << std::hex << e.attributes << std::dec << "}";
}

namespace {

namespace fs = std::filesystem;

// An aircraft folder in a Wine prefix with entries of every kind.
class DirectorySearchTest : public test::SimulatorInWinePrefix {
protected:
    DirectorySearchTest() {
#ifndef _WIN32
        m_dir.write("prefix/drive_c/FS2002/Aircraft/b737_400/Aircraft.cfg", "");
        fs::create_directories(m_aircraft / "B737A");
        fs::create_directories(m_aircraft / "c172");
        fs::create_directories(m_aircraft / ".hidden");
        fs::create_directories(m_dir / "elsewhere/Plane");
        m_dir.write("prefix/drive_c/FS2002/Aircraft/readme.txt", "");
        m_dir.write("prefix/drive_c/FS2002/Aircraft/.cfg", "");
        m_dir.write("prefix/drive_c/FS2002/Aircraft/Zulu", "");
        // Names stored in UTF-8 on the host are listed in their single-byte form, as the expected
        // listing shows.
        m_dir.write("prefix/drive_c/FS2002/Aircraft/\xC3\xA9t\xC3\xA9", ""); // été
        m_dir.write("prefix/drive_c/FS2002/Aircraft/\xC5\x81\xC3\xB3"
                    "d\xC5\xBA",
                    ""); // Łódź
        m_dir.write("prefix/drive_c/FS2002/Aircraft/locked.txt", "");
        // Removing write permission from a file and from the c172 folder shows up as the low
        // attribute bit: 0x21 and 0x11 against 0x20 and 0x10. For the folder, the bit also appears
        // on its own "." entry.
        fs::permissions(m_aircraft / "locked.txt", fs::perms::owner_read | fs::perms::group_read);
        fs::permissions(m_aircraft / "c172", fs::perms::owner_read | fs::perms::owner_exec);
        // A link to a real folder is listed with an extra attribute bit. A link to nothing is left
        // out of listings, and exists() reports it missing.
        fs::create_directory_symlink(m_dir / "elsewhere/Plane", m_aircraft / "linked");
        fs::create_symlink(m_dir / "nowhere", m_aircraft / "dangling");
#endif
    }

    std::vector<DirectoryEntry> find(std::string_view pattern) const {
        std::vector<DirectoryEntry> entries;
        m_search.find(pattern, [&](const DirectoryEntry& e) { entries.push_back(e); });
        return entries;
    }

    // The search is rooted at the prefix folder, so a C: pattern is looked up under its drive_c
    // folder.
    HostDirectorySearch m_search{HostPath(m_dir / "prefix")};
};

TEST_F(DirectorySearchTest, ListsAFolderAsWineDoesDotsFirstThenByCapitals) {
    // B737A before b737_400 ('A' < '_'); É after Z; Ł (not in the code page, listed as its
    // plain letter) after É by its own code point. A link carries the reparse-point bit; a
    // dangling one is not listed.
    const std::vector<DirectoryEntry> sorted = {
        {".", 0x10},
        {"..", 0x10},
        {".cfg", 0x22},
        {".hidden", 0x12},
        {"B737A", 0x10},
        {"b737_400", 0x10},
        {"c172", 0x11},
        {"linked", 0x410},
        {"locked.txt", 0x21},
        {"readme.txt", 0x20},
        {"Zulu", 0x20},
        {"\xE9t\xE9", 0x20},
        {"L\xF3"
         "dz",
         0x20},
    };
    // Neither the case of the folder part nor a doubled separator changes the result. "*.*" and
    // "*" both match every name, including ".cfg" and ".hidden".
    EXPECT_EQ(find("C:\\FS2002\\aircraft\\*.*"), sorted);
    EXPECT_EQ(find("c:\\fs2002\\\\AIRCRAFT\\*"), sorted);
}

TEST_F(DirectorySearchTest, AReadOnlyFolderShowsItInItsDotEntry) {
    const std::vector<DirectoryEntry> expected = {{".", 0x11}, {"..", 0x10}};
    EXPECT_EQ(find("C:\\FS2002\\Aircraft\\C172\\*.*"), expected);
}

TEST_F(DirectorySearchTest, MatchesWildcardsWithoutRegardToCase) {
    const std::vector<DirectoryEntry> txt = {{"locked.txt", 0x21}, {"readme.txt", 0x20}};
    EXPECT_EQ(find("C:\\FS2002\\Aircraft\\*.TXT"), txt);
    const std::vector<DirectoryEntry> b737 = {{"B737A", 0x10}, {"b737_400", 0x10}};
    // "?" needs one character after B737 and the letters match without regard to case, so both
    // folders come back in listing order.
    EXPECT_EQ(find("C:\\FS2002\\Aircraft\\B737?*"), b737);
}

TEST_F(DirectorySearchTest, FindsOneExactPathAsItIsNamedOnDisk) {
    const std::vector<DirectoryEntry> cfg = {{"Aircraft.cfg", 0x20}};
    // With no wildcard, a path yields at most one entry, named with the case found on disk rather
    // than the case asked for.
    EXPECT_EQ(find("C:\\FS2002\\aircraft\\B737_400\\aircraft.cfg"), cfg);
    const std::vector<DirectoryEntry> folder = {{"c172", 0x11}};
    EXPECT_EQ(find("C:\\FS2002\\aircraft\\C172"), folder);
    const std::vector<DirectoryEntry> link = {{"linked", 0x410}};
    EXPECT_EQ(find("C:\\FS2002\\aircraft\\Linked"), link);
    // exists uses the same mapping. A case-blind path finds the file only in the folder that
    // actually holds it.
    EXPECT_FALSE(m_search.exists("C:\\FS2002\\aircraft\\dangling"));
    EXPECT_TRUE(m_search.exists("C:\\FS2002\\aircraft\\B737_400\\AIRCRAFT.CFG"));
    EXPECT_FALSE(m_search.exists("C:\\FS2002\\aircraft\\B737A\\aircraft.cfg"));
}

TEST_F(DirectorySearchTest, FindsNothingWhereNoFolderIs) {
    // Nothing is found for a missing folder, a file used as a folder, a pattern ending in a
    // separator, a drive the prefix lacks, or a path without a drive.
    for (const char* pattern :
         {"C:\\FS2002\\Missing\\*.*", "C:\\FS2002\\aircraft\\readme.txt\\*.*",
          "C:\\FS2002\\aircraft\\", "D:\\FS2002\\aircraft\\*.*", "\\aircraft\\*.*"}) {
        EXPECT_TRUE(find(pattern).empty()) << pattern;
    }
}

TEST_F(DirectorySearchTest, UsesAHostPathAsItIs) {
    const std::vector<DirectoryEntry> expected = {{".", 0x10}, {"..", 0x10}, {"Plane", 0x10}};
    // A pattern that is already a host path skips drive mapping but is still matched case-blind,
    // so "ELSEWHERE" finds the elsewhere folder.
    EXPECT_EQ(find((m_dir / "ELSEWHERE").string() + "\\*.*"), expected);
}

} // namespace
} // namespace quillby
