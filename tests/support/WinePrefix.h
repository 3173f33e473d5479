#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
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

// Tests on a simulator in C:\FS2002 of a Wine prefix of their own, m_dir / "prefix", whose
// aircraft folder is written "Aircraft" on disk, as the simulator's installer writes it. Windows
// programs make no such prefix, and need no mapping: there the tests skip, and the differential
// tests compare what Windows finds with what ours finds instead.
class SimulatorInWinePrefix : public testing::Test {
protected:
    SimulatorInWinePrefix();
    void SetUp() override;

    TempDir m_dir;
    std::filesystem::path m_aircraft; // the host folder of C:\FS2002\Aircraft
};

} // namespace quillby::test
