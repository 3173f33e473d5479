#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quillby::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with arguments (no shell) in `folder`, with standard input empty, and
// collects what it writes and its exit status. `environment` changes the program's environment:
// "NAME=value" sets a variable (TZ, so that a test does not depend on the machine's time zone),
// a bare "NAME" removes it (so that a test keeps the program away from the user's home).
ProcessResult runProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder = ".",
                         const std::vector<std::string>& environment = {});

// Runs `program` in this process as a program's main runs: in `folder`, with what it writes to
// descriptors 1 and 2 collected (standard error is then no terminal) and its result as the exit
// status. The current folder and the descriptors are set back afterwards. For a program whose
// environment is passed to it as a value, so that a test gives its own without changing the
// process's.
ProcessResult runInThisProcess(const std::function<int()>& program,
                               const std::filesystem::path& folder = ".");

} // namespace quillby::test
