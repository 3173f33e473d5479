// The hall board's start as a user sees it: the whole quillby-board process, from its start to
// its first painted board with flights on it, on a generated folder of about 1,180,000 leg
// occurrences (50 sets, 200,000 flight plan lines). The program ends itself after that paint
// (QUILLBY_BOARD_EXIT_AFTER_FIRST_BOARD), on Qt's offscreen platform, with settings of its own
// so that it shows the busiest airport. Target: within 1 s.
//
// Usage: quillby-board-first-board-bench [--rounds N] [--sets N] [--lines N] [--folder DIR]
// [--board QUILLBY_BOARD] [--against QUILLBY_BOARD]. --folder reads a folder written before
// (quillby-traffic-cli-bench --keep) instead of writing one; --against times a second build of
// the program in the same run, rounds alternating, as the reference.
#include "BenchSupport.h"
#include "ProcessRun.h"
#include "TrafficFolderGenerator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Program {
    std::string name;
    std::string path;
    std::vector<double> seconds;
    double peakBytes = 0;
};

} // namespace

int main(int argc, char** argv) {
    using namespace quillby::bench;
    int rounds = 7;
    std::size_t sets = 50;
    std::size_t lines = 200'000;
    std::string folderGiven;
    std::vector<Program> programs = {{"quillby-board", QUILLBY_BOARD, {}, 0}};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--rounds") {
            rounds = std::max(1, std::atoi(value));
        } else if (option == "--sets") {
            sets = std::strtoul(value, nullptr, 10);
        } else if (option == "--lines") {
            lines = std::strtoul(value, nullptr, 10);
        } else if (option == "--folder") {
            folderGiven = value;
        } else if (option == "--board") {
            programs.front().path = value;
        } else if (option == "--against") {
            programs.push_back({"reference", value, {}, 0});
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    const ScratchFolder scratch("board-first");
    fs::path folder = folderGiven;
    if (folder.empty()) {
        folder = scratch.path() / "traffic";
        writeTrafficFolder(folder, sets, lines);
    }
    double inputBytes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        inputBytes += static_cast<double>(entry.file_size());
    }

    // No simulator and no settings remembered: every run starts alike, whatever this machine has.
    const std::string home = (scratch.path() / "home").string();
    fs::create_directories(home);
    const std::vector<std::string> environment = {"PATH=/usr/bin:/bin",
                                                  "TZ=UTC0",
                                                  "QT_QPA_PLATFORM=offscreen",
                                                  "HOME=" + home,
                                                  "XDG_CONFIG_HOME=" + home,
                                                  "XDG_RUNTIME_DIR=" + home,
                                                  "QUILLBY_BOARD_EXIT_AFTER_FIRST_BOARD=1"};
    for (int round = 0; round < rounds; ++round) {
        for (Program& program : programs) {
            const ProcessRun run = runProcess({program.path, folder.string()}, 0, environment);
            program.seconds.push_back(run.seconds);
            program.peakBytes = std::max(program.peakBytes, run.peakBytes);
        }
    }

    std::printf("%s, %.1f MB; %d rounds, alternating\n", folder.string().c_str(), inputBytes / 1e6,
                rounds);
    std::printf("%-14s %9s %9s %10s\n", "", "median s", "min s", "peak MiB");
    for (const Program& program : programs) {
        std::printf("%-14s %9.3f %9.3f %10.1f\n", program.name.c_str(), median(program.seconds),
                    *std::min_element(program.seconds.begin(), program.seconds.end()),
                    program.peakBytes / (1024.0 * 1024.0));
    }
    return 0;
}
