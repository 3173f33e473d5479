/*
 * Tests findFlightGearTraffic against a temporary tree laid out as FG_ROOT, XDG data folders and
 * Program Files installs. Each case checks which AI/Traffic folder an environment yields, or none.
 */
#include "app/FlightGearFinder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace quillby {
namespace {

namespace fs = std::filesystem;
using quillby::test::TempDir;

// FlightGear's traffic is taken from the first data folder that has it: $FG_ROOT, the Linux
// data folders, then the newest install in Program Files; a data folder without traffic files is
// passed over.
TEST(FlightGearFinder, TakesTheFirstDataFolderThatHasTraffic) {
    TempDir dir;
    dir.write("root/AI/Traffic/K/KLM.xml", "<trafficlist/>");
    // This AI/Traffic holds only a text file, so the tests treat its data folder as having no
    // traffic.
    dir.write("empty/AI/Traffic/readme.txt", "no schedules here");
    dir.write("share/games/flightgear/AI/Traffic/A/AAL.xml", "<trafficlist/>");
    // Traffic files may lie in letter subfolders, as under share, or directly in AI/Traffic, as
    // here.
    dir.write("share2/flightgear/AI/Traffic/DLH.xml", "<trafficlist/>");
    dir.write("Program Files/FlightGear 2020.3/data/AI/Traffic/A/AAL.xml", "<trafficlist/>");
    // Two versioned installs: the case below expects 2024.1 over 2020.3. The Other folder has
    // traffic too but is never the answer.
    dir.write("Program Files/FlightGear 2024.1/data/AI/Traffic/A/AAL.xml", "<trafficlist/>");
    dir.write("Program Files/Other/data/AI/Traffic/A/AAL.xml", "<trafficlist/>");
    const std::string share = (dir / "share").string();
    const std::string share2 = (dir / "share2").string();
    const std::string programFiles = (dir / "Program Files").string();

    struct Case {
        const char* what;
        Environment environment;
        std::optional<fs::path> expected;
    };
    // These cases run on every platform. The ones that rely on XDG folders are added below only
    // where such folders exist.
    std::vector<Case> cases = {
        {"FG_ROOT first",
         {.xdgDataDirs = share, .fgRoot = (dir / "root").string()},
         dir / "root/AI/Traffic"},
        {"the newest install in Program Files",
         {.xdgDataDirs = "/nonexistent",
          .fgRoot = (dir / "empty").string(),
          .programFiles = programFiles},
         dir / "Program Files/FlightGear 2024.1/data/AI/Traffic"},
        {"none", {.xdgDataDirs = (dir / "empty").string()}, std::nullopt},
    };
#ifndef _WIN32 // Windows has no XDG data folders
    // The FG_ROOT folder here has no traffic, so the search falls through to share's
    // games/flightgear.
    cases.push_back({"FG_ROOT without traffic",
                     {.xdgDataDirs = share, .fgRoot = (dir / "empty").string()},
                     dir / "share/games/flightgear/AI/Traffic"});
    // The missing first XDG folder is skipped. Under share2 only the plain flightgear folder
    // exists, and it is found.
    cases.push_back({"Debian's games/flightgear, then flightgear",
                     {.xdgDataDirs = "/nonexistent:" + share2},
                     dir / "share2/flightgear/AI/Traffic"});
#endif
    for (const Case& c : cases) {
        // The comparison is between optional paths, so finding any folder in the "none" case fails
        // the test.
        EXPECT_EQ(findFlightGearTraffic(c.environment), c.expected) << c.what;
    }
}

} // namespace
} // namespace quillby
