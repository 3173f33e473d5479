#include "cli/StandardOutput.h"

#include "platform/Error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace quillby::cli {

namespace {

[[noreturn]] void cannotWrite(int error) {
    throw Error(std::string("cannot write the output: ") +
                (error != 0 ? std::strerror(error) : "an earlier write failed"));
}

} // namespace

void writeStandardOutput(std::string_view bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        cannotWrite(errno);
    }
}

int finishStandardOutput() {
    errno = 0;
    // A printf whose buffer could not be written only marks the stream: ferror sees it.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        cannotWrite(errno);
    }
    return 0;
}

} // namespace quillby::cli
