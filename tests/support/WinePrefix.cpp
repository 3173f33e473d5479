#include "support/WinePrefix.h"

namespace quillby::test {

std::filesystem::path makeWinePrefix(const std::filesystem::path& prefix) {
    std::filesystem::create_directories(prefix / "dosdevices");
#ifndef _WIN32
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

} // namespace quillby::test
