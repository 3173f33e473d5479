// Each `quillby-cli traffic` command on a generated folder of 1,000 sets (100,000 flight plan
// lines, about 28 MB), against one `cat` of the same files, measured in one run: whole
// processes, started alike, their output thrown away, rounds alternating. Targets: each command
// within 5 times the time of `cat` and within 2 bytes of peak memory per byte of the files.
//
// With --folder DIR the commands read that folder instead, against one `cat` of every file under
// it: FlightGear's AI traffic as Debian's flightgear-data-ai installs it
// (/usr/share/games/flightgear/AI/Traffic, 233 files, 83 MB) is to be read within 8 times the
// time of `cat` and under 1 s, in less than 300 MB. There `traffic check` exits with 1, as the
// files have flights it cannot read.
//
// Usage: quillby-traffic-cli-bench [--rounds N] [--sets N] [--lines N] [--cli QUILLBY_CLI]
// [--keep DIR] [--folder DIR]. With --keep the folder is written to DIR and kept, for other
// tools to read, and nothing is measured.
#include "BenchSupport.h"
#include "ProcessRun.h"
#include "TrafficFolderGenerator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Measured {
    Measured(std::string title, std::vector<std::string> words, int exit = 0)
        : name(std::move(title)), command(std::move(words)), exitCode(exit) {}
    std::string name;
    std::vector<std::string> command;
    int exitCode;
    std::vector<double> seconds;
    double peakBytes = 0;
};

// The first airport of a CSV table after its header: stats lists the busiest first.
std::string busiestAirport(const std::string& statsCsv) {
    const std::size_t header = statsCsv.find("AIRPORT,");
    const std::size_t start = statsCsv.find('\n', header) + 1;
    return statsCsv.substr(start, statsCsv.find(',', start) - start);
}

} // namespace

int main(int argc, char** argv) {
    using namespace quillby::bench;
    int rounds = 7;
    std::size_t sets = 1000;
    std::size_t lines = 100'000;
    std::string cli = QUILLBY_CLI;
    std::string keep;
    std::string given;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--rounds") {
            rounds = std::max(1, std::atoi(value));
        } else if (option == "--sets") {
            sets = std::strtoul(value, nullptr, 10);
        } else if (option == "--lines") {
            lines = std::strtoul(value, nullptr, 10);
        } else if (option == "--cli") {
            cli = value;
        } else if (option == "--keep") {
            keep = value;
        } else if (option == "--folder") {
            given = value;
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (!keep.empty()) {
        writeTrafficFolder(keep, sets, lines);
        return 0;
    }
    const ScratchFolder scratch("traffic-cli");
    const fs::path folder = given.empty() ? scratch.path() / "traffic" : fs::path(given);
    if (given.empty()) {
        writeTrafficFolder(folder, sets, lines);
    }

    std::vector<std::string> files;
    double inputBytes = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().string());
            inputBytes += static_cast<double>(entry.file_size());
        }
    }
    std::sort(files.begin(), files.end());

    // No simulator: the titles go unchecked alike in every run, whatever this machine has.
    const std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "TZ=UTC0"};
    const std::string airport = busiestAirport(
        outputOf({cli, "traffic", "stats", "--format", "csv", folder.string()}, environment));
    std::vector<std::string> cat = {"cat"};
    cat.insert(cat.end(), files.begin(), files.end());
    std::vector<Measured> measured = {
        {"cat", cat},
        {"traffic check", {cli, "traffic", "check", folder.string()}, given.empty() ? 0 : 1},
        {"traffic stats", {cli, "traffic", "stats", folder.string()}},
        {"traffic convert",
         {cli, "traffic", "convert", "--output", (scratch.path() / "flight.cds").string(),
          folder.string()}},
        {"traffic board",
         {cli, "traffic", "board", "--zone", "gmt", "--at", "2026-12-14 08:00", airport,
          folder.string()}},
    };
    for (int round = 0; round < rounds; ++round) {
        for (Measured& m : measured) {
            const ProcessRun run = runProcess(m.command, m.exitCode, environment);
            m.seconds.push_back(run.seconds);
            m.peakBytes = std::max(m.peakBytes, run.peakBytes);
        }
    }

    if (given.empty()) {
        std::printf("%zu sets, %zu flight plan lines, ", sets, lines);
    } else {
        std::printf("%s: ", given.c_str());
    }
    std::printf("%zu files, %.1f MB; %d rounds; board of %s\n", files.size(), inputBytes / 1e6,
                rounds, airport.c_str());
    const double catSeconds = median(measured.front().seconds);
    std::printf("%-16s %9s %9s %9s %10s %12s\n", "", "median s", "min s", "x cat", "peak MiB",
                "B/input B");
    for (const Measured& m : measured) {
        std::printf("%-16s %9.3f %9.3f %9.1f %10.1f %12.2f\n", m.name.c_str(), median(m.seconds),
                    *std::min_element(m.seconds.begin(), m.seconds.end()),
                    median(m.seconds) / catSeconds, m.peakBytes / (1024.0 * 1024.0),
                    m.peakBytes / inputBytes);
    }
    return 0;
}
