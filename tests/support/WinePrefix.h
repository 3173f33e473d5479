#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillby::test {

// The skeleton of a Wine prefix at `prefix`: its "dosdevices" folder, with drive C: linked to
// "drive_c" beside it as Wine makes it. Returns `prefix`. Windows programs make no such
// links: there the folder is made without them.
std::filesystem::path makeWinePrefix(const std::filesystem::path& prefix);

// The text of a prefix's "system.reg" in which the simulator's installer stored `escapedValue`
// as its "EXE Path", written as the file holds it, its backslashes doubled (C:\\FS2002).
std::string registryWithExePath(std::string_view escapedValue);

} // namespace quillby::test
