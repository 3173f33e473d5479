// The simulator found as the programs find it: through the registry of the Wine prefix that the
// environment names, or in a folder the user gives.
#include "app/SimulatorFinder.h"

#include "app/SimulatorDiscovery.h"
#include "support/TempDir.h"
#include "support/WinePrefix.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace quillby {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32 // the Windows build reads the registry of Windows, not a prefix's

// A user whose HOME holds a Wine prefix, ~/.wine, with the simulator in C:\FS2002.
class SimulatorThroughWine : public testing::Test {
protected:
    SimulatorThroughWine() {
        test::makeWinePrefix(m_prefix);
        fs::create_directories(m_prefix / "drive_c/FS2002/AIRCRAFT/b737");
        setExePath("C:\\\\FS2002");
    }

    void setExePath(std::string_view escapedValue) const {
        m_home.write(".wine/system.reg", test::registryWithExePath(escapedValue));
    }

    test::TempDir m_home;
    fs::path m_prefix = m_home / ".wine";
    Environment m_environment{.home = m_home.path().string()};
};

TEST_F(SimulatorThroughWine, FindsTheSimulatorThatThePrefixOfTheEnvironmentHolds) {
    const SimulatorFinder finder(m_environment);
    const FoundSimulator found = finder.find();
    EXPECT_EQ(found.problem, "");
    EXPECT_EQ(found.FSPath, "C:\\FS2002");
    EXPECT_EQ(found.paths.map("C:\\FS2002\\Aircraft\\b737"),
              m_prefix / "drive_c/FS2002/AIRCRAFT/b737");
    // What the main window's start-up reads, from the same prefix.
    EXPECT_EQ(findSimulatorPath(finder.registry()), "C:\\FS2002");
    EXPECT_EQ(listAircraftFolders("C:\\FS2002", finder.search()), AircraftFolderList{"b737"});
    EXPECT_EQ(finder.paths().winePrefix(), m_prefix);

    // WINEPREFIX comes before HOME.
    const FoundSimulator elsewhere =
        SimulatorFinder({.winePrefix = (m_home / "other").string(), .home = m_environment.home})
            .find();
    EXPECT_EQ(elsewhere.FSPath, "");
    EXPECT_EQ(elsewhere.problem, "No simulator installation in the registry of the Wine prefix \"" +
                                     (m_home / "other").string() + "\"");
}

TEST_F(SimulatorThroughWine, TellsWhyTheSimulatorItNamesCannotBeUsed) {
    fs::create_directories(m_prefix / "drive_c/Games");
    // Named, but without aircraft: the folder is kept, and the message names it.
    setExePath("C:\\\\Games");
    FoundSimulator found = SimulatorFinder(m_environment).find();
    EXPECT_EQ(found.FSPath, "C:\\Games");
    EXPECT_EQ(found.problem, "The simulator folder \"C:\\Games\" has no aircraft folder");

    m_home.write(".wine/system.reg", "WINE REGISTRY Version 2\n\n"
                                     "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight "
                                     "Simulator\\\\8.0] 1796963178\n"
                                     "\"EXE Path\"=dword:00000001\n");
    found = SimulatorFinder(m_environment).find();
    EXPECT_EQ(found.FSPath, "");
    EXPECT_EQ(found.problem, "Invalid data type for 'EXE Path' (" +
                                 (m_prefix / "system.reg").string() + ", line 4)");
}

#endif

// A folder given is taken as it is: the problems name it as the user wrote it.
TEST(SimulatorInFolder, TakesTheFolderGivenMadeAbsolute) {
    const test::TempDir dir;
    fs::create_directories(dir / "sim/Aircraft");
    fs::create_directories(dir / "plain");
    dir.write("file-only/aircraft", "");
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());

    const FoundSimulator found = findSimulator("sim", {});
    EXPECT_EQ(found.problem, "");
    EXPECT_EQ(found.FSPath, (dir / "sim").lexically_normal().string());
    EXPECT_TRUE(hasAircraftFolder(found.FSPath, HostDirectorySearch(found.paths)));
    for (const char* folder : {"plain", "file-only"}) {
        EXPECT_EQ(simulatorInFolder(folder).problem,
                  "The simulator folder \"" + std::string(folder) + "\" has no aircraft folder");
    }
    EXPECT_EQ(simulatorInFolder("missing").problem,
              "Cannot find the simulator folder \"missing\". The system cannot find the path "
              "specified.");
    EXPECT_EQ(simulatorInFolder("missing").FSPath, "");
#ifndef _WIN32
    fs::create_directories(dir / "\u0141\u00f3d\u017a/aircraft");
    EXPECT_EQ(simulatorInFolder("\u0141\u00f3d\u017a").problem,
              "The simulator folder \"\u0141\u00f3d\u017a\" has a name the Windows-1252 code page "
              "cannot hold");
#endif
    fs::current_path(before);
}

} // namespace
} // namespace quillby
