// A file that an atomic write replaces: gone from the folder at once, and let go by the process
// soon after, however large it was.
#include "platform/FileIo.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace quillby {
namespace {

#ifndef _WIN32
std::size_t openFiles() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}
#endif

// Large files are let go on a thread of their own after the rename: each write reads back as the
// new file, the folder holds it alone, and no replaced file stays open in the process.
TEST(ReplacedFiles, LargeAndSmallFilesReplacedOftenAreAllLetGo) {
#ifdef _WIN32
    GTEST_SKIP() << "open files are counted in /proc";
#else
    test::TempDir dir;
    const auto file = dir / "flight.cds";
    const std::size_t before = openFiles();
    for (int i = 0; i < 24; ++i) {
        const std::size_t size = i % 3 == 2 ? 100 : (std::size_t{2} << 20) + i;
        const std::string bytes(size, static_cast<char>('a' + i));
        writeFileAtomically(file, bytes);
        ASSERT_TRUE(readWholeFile(file, kTableFileLimit) == bytes) << i;
    }
    EXPECT_EQ(test::filesIn(dir.path()).size(), 1u);
    // The last ones may still be in the hands of their threads: wait until all are let go. (A
    // file another test let go late closes meanwhile: fewer open files than before is no fault.)
    waitUntilReplacedFilesAreLetGo();
    EXPECT_LE(openFiles(), before);
#endif
}

} // namespace
} // namespace quillby
