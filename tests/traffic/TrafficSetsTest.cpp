/*
 * Checks how traffic files are recognised by name and gathered into sets. classifyTrafficFile
 * matches a kind prefix and the .txt extension, ignoring case, and keeps the rest of the name as
 * the suffix. findTrafficSets walks the given folders and files and groups files of one suffix
 * into a set. It returns the sets, diagnostics for paths it passed over, and a count of given
 * paths left unread. loadTrafficSources then reads each set's files and reports any it cannot
 * open; each test builds its files in a TempDir, so expected texts are built from that folder's
 * path.
 */
#include "traffic/TrafficSets.h"

#include "support/MessageOf.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quillby::traffic {
namespace {

namespace fs = std::filesystem;

// Prefix and extension match in any case, and the suffix is whatever lies between the prefix and
// ".txt", kept as written: "flightplans_EZY.txt" gives FlightPlans with suffix "_EZY", and
// "FlightPlans.TXT" gives an empty suffix.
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
    // These are refused: another extension (".cfg", ".bak"), no kind prefix, a prefix that does
    // not start the name, and "Airport.cds", which has neither the plural prefix nor .txt.
    for (const std::string_view other : {"aircraft.cfg", "readme.txt", "FlightPlans_EZY.bak",
                                         "MyFlightPlans.txt", "Airport.cds"}) {
        EXPECT_FALSE(classifyTrafficFile(other)) << other;
    }
}

// Suffixes group without regard to case, so _ezy, _EZY and _Ezy land in one set shown as "_EZY".
// Sets come out in suffix order, with the empty suffix first.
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
    // This is named like a flight-plans file but is a folder; the expected results show it joins
    // no set and raises no diagnostic.
    fs::create_directory(folder / "FlightPlans_sub.txt"); // a folder, not a file

    const fs::path paths[] = {folder.path()};
    const FoundSets found = findTrafficSets(paths);
    std::vector<std::string> sets;
    for (const TrafficFileSet& set : found.sets) {
        // An absent kind prints as "-", so each set reads as "suffix: plans aircraft airports".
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
    // The only diagnostic is the second flight-plans file of the _EZY set. readme.txt, which
    // matches no kind, is passed over silently.
    ASSERT_EQ(found.diagnostics.size(), 1U);
    EXPECT_EQ(found.diagnostics[0].text(),
              (folder / "FlightPlans_ezy.txt").string() +
                  ": a second file of its kind in its set (FlightPlans_EZY.txt is read); not read");
}

// Files given by name join into a set by suffix. A given file whose name matches no kind is
// refused with the message below, whereas such a file inside a folder is simply passed over.
TEST(FindTrafficSetsTest, TakesSingleFilesAndRefusesOthers) {
    const quillby::test::TempDir folder;
    const fs::path plans = folder.write("FlightPlans_X.txt", "");
    const fs::path aircraft = folder.write("Aircraft_X.txt", "");
    const fs::path other = folder.write("notes.txt", "");
    // Aircraft is given before flight plans; the set still puts each file in its own slot.
    const fs::path given[] = {aircraft, plans};
    const FoundSets found = findTrafficSets(given);
    ASSERT_EQ(found.sets.size(), 1U);
    EXPECT_EQ(found.sets[0].flightPlans, plans);
    EXPECT_EQ(found.sets[0].aircraft, aircraft);

    const fs::path wrong[] = {other};
    EXPECT_EQ(quillby::test::messageOf([&] { (void)findTrafficSets(wrong); }),
              "\"" + other.string() +
                  "\" is not a traffic file: its name should be FlightPlans*.txt, "
                  "Aircraft*.txt or Airports*.txt (or a FlightGear traffic file, *.xml)");
}

// A set given by one of its files is the set of its folder: its other files are taken from
// there, whatever their case; a kind given as a file is the one read.
TEST(FindTrafficSetsTest, ASetGivenByOneFileTakesItsSiblingsFromItsFolder) {
    const quillby::test::TempDir folder;
    // FlightPlans_AZ.txt has another suffix and aircraft_aza.txt.bak another extension, so neither
    // joins _AZA. The _SWR files form no set here, since none of them is given.
    for (const std::string_view name :
         {"FlightPlans_AZA.txt", "Aircraft_AZA.txt", "airports_aza.TXT", "Aircraft_SWR.txt",
          "FlightPlans_SWR.txt", "FlightPlans_AZ.txt", "aircraft_aza.txt.bak"}) {
        folder.write(name, "");
    }
    // Finds the sets of the given paths and requires that nothing was skipped. Each set is printed
    // as its suffix and three file names, with "-" for a missing kind.
    const auto setsOf = [](std::initializer_list<fs::path> paths) {
        const std::vector<fs::path> given(paths);
        const FoundSets found = findTrafficSets(given);
        EXPECT_TRUE(found.diagnostics.empty());
        std::vector<std::string> sets;
        for (const TrafficFileSet& set : found.sets) {
            const auto name = [](const std::optional<fs::path>& path) {
                return path ? path->filename().string() : std::string("-");
            };
            sets.push_back(set.suffix + ": " + name(set.flightPlans) + " " + name(set.aircraft) +
                           " " + name(set.airports));
        }
        return sets;
    };
    // Given the flight plans alone, the _AZA aircraft and airports files come from the same
    // folder, even though airports_aza.TXT differs in case.
    EXPECT_EQ(
        setsOf({folder / "FlightPlans_AZA.txt"}),
        (std::vector<std::string>{"_AZA: FlightPlans_AZA.txt Aircraft_AZA.txt airports_aza.TXT"}));
    // An aircraft file given of another folder is a set of its own.
    const fs::path other = folder.write("more/Aircraft_AZA.txt", "");
    // Sets follow the order of the given paths: the folder's full set comes first, then the lone
    // aircraft file of the subfolder under the same suffix.
    EXPECT_EQ(setsOf({folder / "FlightPlans_AZA.txt", other}),
              (std::vector<std::string>{
                  "_AZA: FlightPlans_AZA.txt Aircraft_AZA.txt airports_aza.TXT",
                  "_AZA: - Aircraft_AZA.txt -",
              }));
#ifndef _WIN32 // names that differ only in case are one file there
    // Of two aircraft files of the set, the one given is read, and the other is no clash.
    folder.write("AIRCRAFT_aza.txt", "");
    // With Aircraft_AZA.txt and AIRCRAFT_aza.txt both in the folder, naming the second makes it
    // the set's aircraft file, and no diagnostic is raised.
    EXPECT_EQ(
        setsOf({folder / "FlightPlans_AZA.txt", folder / "AIRCRAFT_aza.txt"}),
        (std::vector<std::string>{"_AZA: FlightPlans_AZA.txt AIRCRAFT_aza.txt airports_aza.TXT"}));
#endif
}

// A folder on a drive that is gone, or one that cannot be read, is told and left out; the other
// folders are read whole.
TEST(FindTrafficSetsTest, TellsAPathThatIsNotThereOrCannotBeReadAndReadsTheOthers) {
#ifdef _WIN32
    GTEST_SKIP() << "links that loop are made by POSIX symbolic links";
#endif
    const quillby::test::TempDir dir;
    dir.write("one/FlightPlans_A.txt", "");
    dir.write("two/Aircraft_B.txt", "");
    // A link that leads nowhere in a folder is that file unread, not the folder.
    fs::create_symlink(dir / "gone.txt", dir / "two/FlightPlans_B.txt");
    // The link points at its own path, so resolving it loops.
    fs::create_directory_symlink(dir / "loop", dir / "loop");
    // Four paths are given: a readable folder, a path that does not exist, the looping link, and a
    // folder holding a dangling link.
    const fs::path given[] = {dir / "one", dir / "usb/traffic", dir / "loop", dir / "two"};
    const FoundSets found = findTrafficSets(given);

    std::vector<std::string> sets;
    for (const TrafficFileSet& set : found.sets) {
        sets.push_back(set.suffix + ": " + (set.flightPlans ? set.flightPlans->string() : "-") +
                       " " + (set.aircraft ? set.aircraft->string() : "-"));
    }
    // The dangling link stays in set _B as its flight plans. Only the two given paths that cannot
    // be read are left out.
    EXPECT_EQ(sets, (std::vector<std::string>{
                        "_A: " + (dir / "one/FlightPlans_A.txt").string() + " -",
                        "_B: " + (dir / "two/FlightPlans_B.txt").string() + " " +
                            (dir / "two/Aircraft_B.txt").string(),
                    }));
    std::vector<std::string> texts;
    for (const Diagnostic& diagnostic : found.diagnostics) {
        EXPECT_TRUE(diagnostic.skipped);
        texts.push_back(diagnostic.text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         (dir / "usb/traffic").string() + ": no such folder or file; not read",
                         (dir / "loop").string() + ": it is a link that loops; not read",
                     }));
    // pathsUnread counts the given paths left out: the missing one and the looping link.
    EXPECT_EQ(found.pathsUnread, 2U);

    // The link is read as the file it is named: its reading says why it cannot be.
    Diagnostics unread;
    // Reading the sets is where the dangling link fails, and its open error becomes the one
    // diagnostic. The aircraft file of set _B is still loaded.
    const std::vector<TrafficSource> sources = loadTrafficSources(found.sets, unread);
    ASSERT_EQ(unread.size(), 1U);
    EXPECT_EQ(unread[0].text(), (dir / "two/FlightPlans_B.txt").string() + ": Cannot open file \"" +
                                    (dir / "two/FlightPlans_B.txt").string() +
                                    "\". The system cannot find the file specified.");
    // sources[1] is set _B, the second set in the order checked above.
    EXPECT_TRUE(sources[1].aircraft);
}

// A named pipe, a link to a device or a link that loops, named as a traffic file, is told with
// why, in a folder and given by name; none is opened (a pipe would wait for its writer).
TEST(FindTrafficSetsTest, TellsWhatIsNamedAsATrafficFileButIsNoFile) {
#ifdef _WIN32
    GTEST_SKIP() << "named pipes and links that loop are POSIX's";
#else
    const quillby::test::TempDir dir;
    dir.write("pkg/FlightPlans_A.txt", "");
    ASSERT_EQ(::mkfifo((dir / "pkg/FlightPlans_P.txt").c_str(), 0600), 0);
    // A link to /dev/null resolves to a device, so it is reported like the pipe, as not a regular
    // file.
    fs::create_symlink("/dev/null", dir / "pkg/Aircraft_A.txt");
    // A link to its own path, which loops.
    fs::create_symlink(dir / "pkg/Airports_A.txt", dir / "pkg/Airports_A.txt");
    // A name ending in .xml that is given directly is checked for being a regular file in the same
    // way.
    ASSERT_EQ(::mkfifo((dir / "pipe.xml").c_str(), 0600), 0);
    const std::string pipe =
        ": it is not a regular file (a named pipe, a device or a socket); not read";
    const std::string loop = ": it is a link that loops; not read";
    struct Case {
        std::vector<fs::path> given;
        std::vector<std::string> texts;
        std::size_t pathsUnread;
    };
    // Given the folder, each bad entry is reported, but the folder itself counts as read (0
    // unread) and its good file makes a set. Given the three bad paths by name, each is reported
    // and counted unread, so no set remains.
    const Case cases[] = {
        {{dir / "pkg"},
         {(dir / "pkg/Aircraft_A.txt").string() + pipe,
          (dir / "pkg/Airports_A.txt").string() + loop,
          (dir / "pkg/FlightPlans_P.txt").string() + pipe},
         0},
        {{dir / "pkg/FlightPlans_P.txt", dir / "pkg/Airports_A.txt", dir / "pipe.xml"},
         {(dir / "pkg/FlightPlans_P.txt").string() + pipe,
          (dir / "pkg/Airports_A.txt").string() + loop, (dir / "pipe.xml").string() + pipe},
         3},
    };
    for (const Case& c : cases) {
        const FoundSets found = findTrafficSets(c.given);
        std::vector<std::string> texts;
        for (const Diagnostic& diagnostic : found.diagnostics) {
            EXPECT_TRUE(diagnostic.skipped);
            EXPECT_EQ(diagnostic.kind, DiagnosticKind::FileNotRead);
            texts.push_back(diagnostic.text());
        }
        EXPECT_EQ(texts, c.texts) << c.given.front();
        EXPECT_EQ(found.pathsUnread, c.pathsUnread) << c.given.front();
        // The good file of the folder is read alone in its set.
        for (const TrafficFileSet& set : found.sets) {
            EXPECT_EQ(set.flightPlans, dir / "pkg/FlightPlans_A.txt");
            EXPECT_FALSE(set.aircraft);
            EXPECT_FALSE(set.airports);
        }
        // Expects one set when the folder was given and none when only the bad paths were.
        EXPECT_EQ(found.sets.size(), c.pathsUnread == 0 ? 1u : 0u);
    }
#endif
}

TEST(FindTrafficSetsTest, TellsAFolderItMayNotList) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no POSIX permission bits on a folder";
#else
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not bind root";
    }
#endif
    const quillby::test::TempDir dir;
    dir.write("locked/FlightPlans.TXT", "");
    // Leaving only write permission takes away read and search on the folder, so listing it fails
    // for a non-root user.
    fs::permissions(dir / "locked", fs::perms::owner_write);
    const fs::path given[] = {dir / "locked"};
    const FoundSets found = findTrafficSets(given);
    // Permissions are restored before the ASSERT below, so the restore runs even when that
    // assertion ends the test.
    fs::permissions(dir / "locked", fs::perms::owner_all);
    EXPECT_TRUE(found.sets.empty());
    ASSERT_EQ(found.diagnostics.size(), 1U);
    EXPECT_EQ(found.diagnostics[0].text(),
              (dir / "locked").string() +
                  ": the folder cannot be read (Access is denied); not read");
}

TEST(LoadTrafficSourcesTest, ReportsAFileThatCannotBeReadAndLoadsTheRest) {
    const quillby::test::TempDir folder;
    TrafficFileSet set;
    set.folder = folder.path();
    // One line ends in CR LF and the other in LF; both count as line ends, giving 2 lines.
    set.flightPlans = folder.write("FlightPlans.txt", "AC#1\r\nAC#2\n");
    // Set as a path but never written, like a file removed between finding and loading.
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
    // No line of the file is named: line stays 0 for a file that could not be opened.
    EXPECT_EQ(diagnostics[0].line, 0U);
    EXPECT_NE(diagnostics[0].text().find((folder / "Aircraft.txt").string() + ": Cannot open file"),
              std::string::npos)
        << diagnostics[0].text();
}

} // namespace
} // namespace quillby::traffic
