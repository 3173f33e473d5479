#include "support/WinePrefix.h"

namespace quillby::test {

std::filesystem::path makeWinePrefix(const std::filesystem::path& prefix) {
    std::filesystem::create_directories(prefix / "dosdevices");
#ifndef _WIN32
    std::filesystem::create_symlink("../drive_c", prefix / "dosdevices/c:");
#endif
    return prefix;
}

} // namespace quillby::test
