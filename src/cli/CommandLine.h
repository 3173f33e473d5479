#pragma once

#include "platform/Environment.h"

#include <string>
#include <vector>

namespace quillby::cli {

// quillby-cli as its main runs it, on the arguments after the program's name: the command's
// exit status; wrong use prints its message and the usage on standard error (status 2), any
// other failure "quillby-cli: MESSAGE" (status 1).
int runCommandLine(const std::vector<std::string>& args, const Environment& environment);

} // namespace quillby::cli
