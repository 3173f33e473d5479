#pragma once

#include <string_view>

namespace quillby::cli {

// Standard output, every write checked: a full disk or a closed pipe ends the command with
// "cannot write the output: REASON" (status 1) instead of a cut output and status 0.
void writeStandardOutput(std::string_view bytes);

// The end of a command's output: flushes standard output and checks that everything written
// through it arrived; an Error as above when not. Returns the command's status, 0.
int finishStandardOutput();

} // namespace quillby::cli
