#pragma once

#include <filesystem>

namespace quillby::test {

// The skeleton of a Wine prefix at `prefix`: its "dosdevices" folder, with drive C: linked to
// "drive_c" beside it as Wine makes it. Returns `prefix`. Windows programs make no such
// links: there the folder is made without them.
std::filesystem::path makeWinePrefix(const std::filesystem::path& prefix);

} // namespace quillby::test
