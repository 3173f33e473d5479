// The words of the system errors users meet, as Windows words them, on every system.
#include "platform/FileIo.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace quillby {
namespace {

TEST(SystemErrorText, WordsTheErrorsUsersMeetAsWindowsDoes) {
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "The system cannot find the file specified."},
        {ENOTDIR, "The system cannot find the path specified."},
        {EACCES, "Access is denied."}, // a folder or file without permission
        {EPERM, "Access is denied."},
        {EISDIR, "Access is denied."}, // a folder opened as a file
        {ENOSPC, "There is not enough space on the disk."},
        {EFBIG, "The file size exceeds the limit allowed and cannot be saved."},
        {EROFS, "The media is write protected."},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(systemErrorText(error), text) << error;
    }
}

} // namespace
} // namespace quillby
