/*
 * Tests how SettingsFile reads and writes the default airport in its ini file, and how the
 * settings file and the working folder are located. A SettingsFile is built over one path. Calling
 * writeDefaultAirport changes the file only after readDefaultAirport has read it successfully in
 * the same run. If the file was not read, or could not be read, it stays exactly as it was.
 * defaultLocation and windowsLocation pick where the file lives from the environment.
 * chooseWorkingFolder picks the data folder and copies the shipped airport list there when the
 * user has none.
 */
#include "app/SettingsFile.h"

#include "app/WorkingFolder.h"
#include "platform/Error.h"
#include "platform/FileIo.h"
#include "support/MessageOf.h"
#include "support/TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <gtest/gtest.h>

namespace quillby {
namespace {

TEST(SettingsFile, ReadsTheDefaultAirportOrNothing) {
    test::TempDir dir;
    SettingsFile settings(dir / "quillby" / "tavro.ini");
    // The "quillby" folder does not exist yet, and a missing file reads as an empty airport
    // instead of an error.
    EXPECT_EQ(settings.readDefaultAirport(), "") << "first run, no file";
    // Section and key names match in any case, and the value is trimmed. Here "[airport]" with
    // "DEFAULT=  LIRF  " gives "LIRF". The "[Other]" section is ignored, and the later "[Airport]"
    // holding EGLL loses to the first match.
    dir.write("quillby/tavro.ini", "[Other]\r\ndefault=XXXX\r\n[airport]\r\nDEFAULT=  LIRF  "
                                   "\r\n[Airport]\r\ndefault=EGLL\r\n");
    EXPECT_EQ(settings.readDefaultAirport(), "LIRF");
}

TEST(SettingsFile, WritesTheValueInPlaceAndKeepsTheRestOfTheFile) {
    test::TempDir dir;
    SettingsFile settings(dir / "quillby" / "tavro.ini");
    EXPECT_EQ(settings.readDefaultAirport(), "");
    // The missing file was read just before, so this write goes ahead and creates the file and its
    // folder with CRLF line ends.
    settings.writeDefaultAirport("");
    EXPECT_EQ(test::readFile(settings.path()), "[Airport]\r\ndefault=\r\n")
        << "made with its folder";

    // This file uses LF line ends and holds extra lines. The write replaces only the value after
    // "default=", keeping the comment line, the other section, the other key and the LF ends.
    dir.write("quillby/tavro.ini", "; mine\n[Window]\nleft=3\n[Airport]\ndefault=EGLL\nother=1\n");
    settings.writeDefaultAirport("LIRF");
    EXPECT_EQ(test::readFile(settings.path()),
              "; mine\n[Window]\nleft=3\n[Airport]\ndefault=LIRF\nother=1\n");
    EXPECT_EQ(settings.readDefaultAirport(), "LIRF");
}

// A file that was not read in this run, or was there but could not be read, is never written:
// the stored default airport and every other section stay.
TEST(SettingsFile, IsNotWrittenWhenItWasNotReadInThisRun) {
    const std::string stored = "[Window]\nleft=3\n[Airport]\ndefault=LIRF\n";
    {
        test::TempDir dir;
        const auto file = dir.write("tavro.ini", stored);
        // The object is built but never read, so the write that follows must leave the file alone.
        const SettingsFile settings(file); // a start-up that stopped before reading it
        settings.writeDefaultAirport("");
        EXPECT_EQ(test::readFile(file), stored);
    }
    {
        // A file without read permission; where permission bits do not bind (root, Windows)
        // the system's refusal is injected.
        test::TempDir dir;
        const auto file = dir.write("tavro.ini", stored);
        bool injected = true;
#ifndef _WIN32
        // Permission bits only refuse a non-root user, so root and Windows keep injected true and
        // simulate the refusal with EACCES.
        if (::geteuid() != 0) {
            // Only owner_write is left, so opening the file for reading fails.
            std::filesystem::permissions(file, std::filesystem::perms::owner_write);
            injected = false;
        }
#endif
        if (injected) {
            injectOpenFailure(EACCES);
        }
        SettingsFile settings(file);
        const std::string message = test::messageOf([&] { (void)settings.readDefaultAirport(); });
        // The injected failure is cleared before the write and the permission reset, so those run
        // against the real file.
        injectOpenFailure(std::nullopt);
        EXPECT_EQ(message, "Cannot open file \"" + file.string() +
                               "\". Access is denied. The default airport is not read from it, "
                               "and it is not written when Quillby closes.");
        settings.writeDefaultAirport("");
        // Read permission comes back only after the write, so the write faced the same refused
        // file; the final check then needs to read it.
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        EXPECT_EQ(test::readFile(file), stored);
    }
#ifndef _WIN32 // Windows has no named pipes in folders
    {
        test::TempDir dir;
        const auto file = dir / "tavro.ini";
        // A named pipe stands at the settings path; the read must throw at once instead of waiting
        // for a writer.
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        SettingsFile settings(file);
        EXPECT_THROW(settings.readDefaultAirport(), Error) << "a named pipe is refused at once";
        settings.writeDefaultAirport("");
        EXPECT_TRUE(std::filesystem::is_fifo(file));
    }
#endif
}

TEST(SettingsFile, LivesInTheUsersConfigurationFolder) {
    // A configuration folder wins over HOME, HOME falls back to ".config", and with neither set
    // the location is empty.
    EXPECT_EQ(SettingsFile::defaultLocation("/x/config", "/home/u"), "/x/config/quillby/tavro.ini");
    EXPECT_EQ(SettingsFile::defaultLocation("", "/home/u"), "/home/u/.config/quillby/tavro.ini");
    EXPECT_EQ(SettingsFile::defaultLocation("", ""), "");
}

TEST(SettingsFile, OnWindowsLivesInTheWindowsFolderWhenItCanBeWrittenElseInAppData) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "Windows");
    const auto appData = dir / "AppData";
    // The Windows folder exists and can be written, so it is chosen, and the writability check
    // leaves no file behind.
    EXPECT_EQ(SettingsFile::windowsLocation(dir / "Windows", appData),
              dir / "Windows" / "tavro.ini");
    EXPECT_EQ(test::filesIn(dir / "Windows"), std::vector<std::string>{}) << "nothing left behind";
    // An existing tavro.ini in that folder is still chosen, and the check leaves its content
    // unchanged.
    dir.write("Windows/tavro.ini", "[Airport]\r\ndefault=LIRF\r\n");
    EXPECT_EQ(SettingsFile::windowsLocation(dir / "Windows", appData),
              dir / "Windows" / "tavro.ini");
    EXPECT_EQ(test::readFile(dir / "Windows" / "tavro.ini"), "[Airport]\r\ndefault=LIRF\r\n");
    // A Windows folder that does not exist sends the file to AppData under "Quillby".
    EXPECT_EQ(SettingsFile::windowsLocation(dir / "NoWindows", appData),
              appData / "Quillby" / "tavro.ini");
}

TEST(WorkingFolder, IsThePortableFolderOrTheUsersDataFolderWithTheShippedAirportList) {
    test::TempDir dir;
    const auto shipped = dir.write("share/quillby/Airport.cds", "shipped list");

    // The portable folder's list is found even though its name, "airport.CDS", differs in case, so
    // that folder is used as it stands.
    dir.write("portable/airport.CDS", "own list");
    EXPECT_EQ(chooseWorkingFolder({dir / "portable", "", (dir / "home").string(), {shipped}}),
              dir / "portable");

    // The start folder has no list and no XDG data folder is given. The folder under HOME's
    // ".local/share" is used, and the first shipped list that exists is copied there, skipping the
    // missing one.
    const auto data = chooseWorkingFolder(
        {dir / "elsewhere", "", (dir / "home").string(), {dir / "missing", shipped}});
    EXPECT_EQ(data, dir / "home" / ".local" / "share" / "quillby");
    EXPECT_EQ(test::readFile(data / "Airport.cds"), "shipped list");
}

TEST(WorkingFolder, KeepsAnAirportListTheUserAlreadyHas) {
    test::TempDir dir;
    const auto shipped = dir.write("shipped/Airport.cds", "shipped list");
    // The list the user already has in the XDG data folder is kept, and the shipped one does not
    // replace it.
    dir.write("xdg/quillby/Airport.cds", "edited list");
    EXPECT_EQ(chooseWorkingFolder({dir / "start", (dir / "xdg").string(), "", {shipped}}),
              dir / "xdg" / "quillby");
    EXPECT_EQ(test::readFile(dir / "xdg" / "quillby" / "Airport.cds"), "edited list");
}

} // namespace
} // namespace quillby
