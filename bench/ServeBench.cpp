// `quillby-cli traffic serve` as a whole process on a generated folder of about 1,180,000 leg
// occurrences (50 sets, 200,000 flight plan lines, as the hall board's first-board benchmark):
// the time to its first answer, the API's answer time at the busiest airport, and then 100
// clients each asking for a board every second for a minute, with the errors they get and the
// server's resident memory before and after. Targets: an API answer within 20 ms, no error, no
// growth of memory under the load, and the process under the hall board's 250 MB.
//
// Usage: quillby-serve-bench [--sets N] [--lines N] [--folder DIR] [--clients N] [--seconds S]
// [--cli QUILLBY_CLI]. --folder reads a folder written before (quillby-traffic-cli-bench --keep).
#include "BenchSupport.h"
#include "TrafficFolderGenerator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A line of /proc/PID/status in MiB: "VmRSS" now, "VmHWM" the most it held.
double statusMiB(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    using namespace quillby::bench;
    std::size_t sets = 50;
    std::size_t lines = 200'000;
    int clients = 100;
    int seconds = 60;
    std::string folderGiven;
    std::string cli = QUILLBY_CLI;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--sets") {
            sets = std::strtoul(value, nullptr, 10);
        } else if (option == "--lines") {
            lines = std::strtoul(value, nullptr, 10);
        } else if (option == "--folder") {
            folderGiven = value;
        } else if (option == "--clients") {
            clients = std::max(1, std::atoi(value));
        } else if (option == "--seconds") {
            seconds = std::max(1, std::atoi(value));
        } else if (option == "--cli") {
            cli = value;
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    const ScratchFolder scratch("serve");
    fs::path folder = folderGiven;
    if (folder.empty()) {
        folder = scratch.path() / "traffic";
        writeTrafficFolder(folder, sets, lines);
    }

    // The server, its standard output read for the address it prints.
    int out[2];
    if (::pipe(out) != 0) {
        return 1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {cli,        "traffic",     "serve",
                                     "--listen", "127.0.0.1:0", folder.string()};
    std::vector<char*> argv2;
    for (std::string& arg : args) {
        argv2.push_back(arg.data());
    }
    argv2.push_back(nullptr);
    std::string zone = "TZ=UTC0";
    std::string path = "PATH=/usr/bin:/bin";
    char* environment[] = {zone.data(), path.data(), nullptr};
    const auto started = Clock::now();
    pid_t server = 0;
    if (posix_spawn(&server, cli.c_str(), &actions, nullptr, argv2.data(), environment) != 0) {
        std::fprintf(stderr, "cannot start %s\n", cli.c_str());
        return 1;
    }
    ::close(out[1]);
    std::string first;
    for (char c = 0; ::read(out[0], &c, 1) == 1 && c != '\n';) {
        first += c;
    }
    const std::size_t colon = first.rfind(':');
    if (first.rfind("Serving", 0) != 0 || colon == std::string::npos) {
        std::fprintf(stderr, "the server did not start: %s\n", first.c_str());
        ::kill(server, SIGKILL);
        return 1;
    }
    const int port = std::atoi(first.c_str() + colon + 1);
    const double startMs = millisecondsSince(started);

    httplib::Client client("127.0.0.1", port);
    const auto airports = nlohmann::json::parse(client.Get("/api/airports")->body);
    const std::string busiest = airports.at(0).at("icao");
    // GMT: the generated airports are in no zone table.
    const std::string boardPath = "/api/board/" + busiest + "?at=2026-12-14T09:00&zone=gmt";

    // The API's answer time: the board of the busiest airport, one request after another.
    std::vector<double> answers;
    std::size_t rows = 0;
    for (int i = 0; i < 50; ++i) {
        const auto start = Clock::now();
        const httplib::Result result = client.Get(boardPath.c_str());
        answers.push_back(millisecondsSince(start));
        if (!result || result->status != 200) {
            std::fprintf(stderr, "the API failed: %s\n", result ? result->body.c_str() : "");
            ::kill(server, SIGKILL);
            return 1;
        }
        rows = nlohmann::json::parse(result->body).at("rows").size();
    }
    std::vector<double> views;
    const std::string viewPath = "/api/view/" + busiest;
    for (int i = 0; i < 20; ++i) {
        const auto start = Clock::now();
        client.Get(viewPath.c_str());
        views.push_back(millisecondsSince(start));
    }
    std::sort(answers.begin(), answers.end());
    std::sort(views.begin(), views.end());

    // The load: each client asks once a second, on a connection of its own.
    const double beforeLoad = statusMiB(server, "VmRSS");
    std::atomic<long> asked{0};
    std::atomic<long> failed{0};
    std::atomic<double> afterFirstTen{0};
    std::vector<std::thread> threads;
    const auto loadStart = Clock::now();
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client mine("127.0.0.1", port);
            mine.set_read_timeout(5, 0);
            // Spread over the second, as screens started at different moments are.
            std::this_thread::sleep_for(std::chrono::milliseconds(1000 * c / clients));
            for (int s = 0; s < seconds; ++s) {
                const auto next = Clock::now() + std::chrono::seconds(1);
                const httplib::Result result =
                    mine.Get(c % 2 == 0 ? boardPath.c_str() : viewPath.c_str());
                ++asked;
                if (!result || result->status != 200) {
                    ++failed;
                }
                if (c == 0 && s == 10) {
                    afterFirstTen = statusMiB(server, "VmRSS");
                }
                std::this_thread::sleep_until(next);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const double loadSeconds = millisecondsSince(loadStart) / 1000;
    const double afterLoad = statusMiB(server, "VmRSS");
    const double peak = statusMiB(server, "VmHWM");
    ::kill(server, SIGTERM);
    int status = 0;
    ::waitpid(server, &status, 0);

    std::printf("%s; busiest airport %s, %zu rows on its board\n", folder.string().c_str(),
                busiest.c_str(), rows);
    std::printf("first answer after the start   %8.0f ms\n", startMs);
    std::printf("/api/board  median %6.1f ms, slowest %6.1f ms (target < 20 ms)\n",
                answers[answers.size() / 2], answers.back());
    std::printf("/api/view   median %6.1f ms, slowest %6.1f ms\n", views[views.size() / 2],
                views.back());
    std::printf("load: %d clients, one ask a second each, %.0f s: %ld asks, %ld failed\n", clients,
                loadSeconds, asked.load(), failed.load());
    std::printf("resident memory: %.1f MiB before the load, %.1f after 10 s of it, %.1f after "
                "it; peak %.1f MiB (target < 250 MB)\n",
                beforeLoad, afterFirstTen.load(), afterLoad, peak);
    std::printf("stopped by SIGTERM with exit status %d\n",
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return failed == 0 ? 0 : 1;
}
