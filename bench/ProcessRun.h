#pragma once

#include <string>
#include <vector>

namespace quillby::bench {

// Whole programs timed as a user runs them, for the benchmarks that compare quillby-cli with
// another tool: started alike, their output thrown away, their wall time and peak memory taken.

struct ProcessRun {
    double seconds = 0;
    double peakBytes = 0; // the most resident memory the process held at once
};

// Runs `command` (looked up on the PATH) with its output and errors going to /dev/null and
// `environment` as its whole environment, or this process's when it is empty. The benchmark
// ends with a message when the program cannot start or exits with anything but `exitCode`.
ProcessRun runProcess(const std::vector<std::string>& command, int exitCode = 0,
                      const std::vector<std::string>& environment = {});

// Runs `command` as runProcess does and returns what it wrote on standard output.
std::string outputOf(const std::vector<std::string>& command,
                     const std::vector<std::string>& environment = {});

double median(std::vector<double> values);

} // namespace quillby::bench
