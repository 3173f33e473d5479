// tools/run-demo, run in a copy of the repository's layout with stand-ins for cmake, the
// package installer and the two programs, which write what they were asked to do to a log:
// the demo builds the two programs it runs and nothing else, in the release preset.
#include "support/Process.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace quillby {
namespace {

namespace fs = std::filesystem;

void writeScript(const test::TempDir& dir, const std::string& name, const std::string& text) {
    const fs::path path = dir.write(name, "#!/bin/sh\n" + text);
    ::chmod(path.c_str(), 0755);
}

TEST(RunDemo, BuildsOnlyTheTwoProgramsItRunsInTheReleasePreset) {
    const test::TempDir root;
    fs::create_directories(root / "tools");
    fs::copy_file(fs::path(QUILLBY_SOURCE_DIR) / "tools" / "run-demo", root / "tools" / "run-demo");
    root.write("data/Airport.cds", "airports");
    const fs::path log = root / "log";
    writeScript(root, "tools/install-deps", "exit 0\n");
    // The programs the build makes, standing in for the real ones.
    const std::string program = "printf '#!/bin/sh\\necho \"$(basename $0) $1\" >> " +
                                log.string() + "\\n' > \"$1\"; chmod +x \"$1\"\n";
    writeScript(root, "bin/make-program", program);
    writeScript(root, "bin/cmake",
                "echo \"cmake $*\" >> " + log.string() +
                    "\n"
                    "case \"$*\" in *--build*)\n"
                    "  mkdir -p build/release/src/cli build/release/src/gui\n"
                    "  make-program build/release/src/cli/quillby-cli\n"
                    "  make-program build/release/src/gui/quillby;;\n"
                    "esac\n");

    const test::ProcessResult result = test::runProcess(
        "/bin/bash", {(root / "tools" / "run-demo").string()}, root.path(),
        {"PATH=" + (root / "bin").string() + ":/usr/bin:/bin", "DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(test::readFile(log), "cmake --preset release\n"
                                   "cmake --build --preset release --target quillby quillby-cli\n"
                                   "quillby-cli convert-aircraft\n"
                                   "quillby-cli convert-flightplans\n"
                                   "quillby-cli board\n");
}

} // namespace
} // namespace quillby
