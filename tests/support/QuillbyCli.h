#pragma once

#include "support/Process.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quillby::test {

// The quillby-cli this build made, run as a user runs it (see runProcess).
ProcessResult runQuillbyCli(const std::vector<std::string>& args,
                            const std::filesystem::path& folder = ".",
                            const std::vector<std::string>& environment = {});

// Where it lies, for a test that runs it otherwise.
const std::filesystem::path& quillbyCliPath();

} // namespace quillby::test
