/*
 * Builds the folders of a Wine prefix and the text of a registry file that stores the simulator's
 * program path, and a test fixture that sets up a prefix with an aircraft folder in its own
 * temporary folder.
 */
#include "support/WinePrefix.h"

namespace quillby::test {

std::filesystem::path makeWinePrefix(const std::filesystem::path& prefix) {
    std::filesystem::create_directories(prefix / "dosdevices");
#ifndef _WIN32
    // The link target is relative, so it resolves to drive_c beside dosdevices wherever the prefix
    // lies; drive_c itself is made by the caller.
    std::filesystem::create_symlink("../drive_c", prefix / "dosdevices/c:");
#endif
    return prefix;
}

std::string registryWithExePath(std::string_view escapedValue) {
    return "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
           "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\8.0] 1796963178\n"
           "#time=1dd8927c443755c\n\"EXE Path\"=\"" +
           std::string(escapedValue) + "\"\n";
}

SimulatorInWinePrefix::SimulatorInWinePrefix() {
#ifndef _WIN32
    makeWinePrefix(m_dir / "prefix");
    m_aircraft = m_dir / "prefix/drive_c/FS2002/Aircraft";
    // create_directories also makes drive_c and FS2002, so the C: link now leads somewhere.
    std::filesystem::create_directories(m_aircraft);
#endif
}

void SimulatorInWinePrefix::SetUp() {
#ifdef _WIN32
    // Skipping in SetUp skips every test of the fixture before its body runs.
    GTEST_SKIP() << "a Wine prefix's folders are Linux links";
#endif
}

} // namespace quillby::test
