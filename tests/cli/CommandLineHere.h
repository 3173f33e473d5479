#pragma once

#include "cli/CommandLine.h"
#include "platform/Environment.h"
#include "support/Process.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quillby::test {

// quillby-cli run as its main runs it, in this process, in `folder`, with an environment of the
// test's own: for the commands that find the simulator or the working folder through it.
inline ProcessResult runCommandLineHere(const std::vector<std::string>& args,
                                        const std::filesystem::path& folder,
                                        const Environment& environment) {
    return runInThisProcess([&] { return cli::runCommandLine(args, environment); }, folder);
}

} // namespace quillby::test
