// The temporary files of an atomic write, on every system: the names they take and the clearing
// of those that a killed writer left behind.
#include "platform/FileIo.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace quillby {
namespace {

std::string thisProcess() {
#ifdef _WIN32
    return std::to_string(::_getpid());
#else
    return std::to_string(::getpid());
#endif
}

// Only this file's temporary files of writers that are gone are removed: not those of a live
// writer, nor those of another file whose name begins with this one's.
TEST(TemporaryFiles, AWriteClearsOnlyItsOwnFilesOfWritersThatAreGone) {
    test::TempDir dir;
    const std::string live = thisProcess();
    const std::string gone = "999999999"; // above any process id
    const std::string otherFiles = ".flight.cds." + gone + "." + live + ".7.tmp";
    const std::string liveOwn = ".flight.cds." + live + ".8.tmp";
    const std::string staleOwn = ".flight.cds." + gone + ".9.tmp";
    for (const std::string& name : {otherFiles, liveOwn, staleOwn}) {
        dir.write(name, "partial");
    }
    writeFileAtomically(dir / "flight.cds", "new");
    std::vector<std::string> kept{otherFiles, liveOwn, "flight.cds"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(test::filesIn(dir.path()), kept);
}

// A temporary name is longer than its target's: it is cut to fit where the target's name is as
// long as a folder takes.
TEST(TemporaryFiles, AFileWithTheLongestNameAFolderTakesIsWritten) {
    for (const std::size_t length : {200u, 233u, 255u}) {
        test::TempDir dir;
        const auto file = dir / (std::string(length - 4, 'f') + ".cds");
        writeFileAtomically(file, "first");
        writeFileAtomically(file, "second");
        EXPECT_EQ(readWholeFile(file, kTableFileLimit), "second") << length;
        EXPECT_EQ(test::filesIn(dir.path()).size(), 1u) << length;
    }
}

} // namespace
} // namespace quillby
