// quillby-cli traffic serve as a user runs it: what it prints, its API against what
// `traffic board --format json` prints for the same asks on the demo traffic, and Ctrl+C.
#include "support/QuillbyCli.h"
#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quillby {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(QUILLBY_TEST_DATA_DIR) / "../../data/demo";

// quillby-cli running beside the test, its standard output read line by line.
class RunningCli {
public:
    explicit RunningCli(std::vector<std::string> args) {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        args.insert(args.begin(), test::quillbyCliPath().string());
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        // The machine's zone must not matter; no Wine prefix or home of the user's is read.
        std::string zone = "TZ=America/Denver";
        char* environment[] = {zone.data(), nullptr};
        EXPECT_EQ(posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environment), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        m_out = out[0];
    }
    ~RunningCli() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_out);
    }
    RunningCli(const RunningCli&) = delete;
    RunningCli& operator=(const RunningCli&) = delete;

    // The next line it prints, without its end; empty when it prints none within 20 s.
    std::string line() {
        std::string text;
        char c = 0;
        pollfd wait{m_out, POLLIN, 0};
        while (::poll(&wait, 1, 20000) == 1 && ::read(m_out, &c, 1) == 1 && c != '\n') {
            text += c;
        }
        return text;
    }

    // Sends the signal and waits for the exit status.
    int stop(int signal) {
        ::kill(m_pid, signal);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
};

// The port of "Serving the boards of 8 airports at http://127.0.0.1:PORT/ (Ctrl+C stops)".
int portOf(const std::string& line) {
    const std::size_t colon = line.rfind(':');
    return colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
}

std::vector<std::string> demoTraffic() {
    return {"--fs-path", (kDemo / "FS2002").string(), (kDemo / "traffic").string()};
}

TEST(ServeCommand, TheApiAnswersWhatTrafficBoardPrints) {
    std::vector<std::string> args = {"traffic", "serve", "--listen", "127.0.0.1:0"};
    for (const std::string& arg : demoTraffic()) {
        args.push_back(arg);
    }
    RunningCli server(args);
    const std::string first = server.line();
    ASSERT_EQ(first.rfind("Serving the boards of 8 airports at http://127.0.0.1:", 0), 0u) << first;
    httplib::Client client("127.0.0.1", portOf(first));

    struct Case {
        std::string airport;
        std::string query;              // of the API
        std::vector<std::string> board; // the same asked of traffic board
    };
    const Case cases[] = {
        {"LIRF", "at=2026-12-14T09:00", {"--at", "2026-12-14 09:00"}},
        {"lirf", "at=2026-12-14T09:00&arrivals=1", {"--at", "2026-12-14 09:00", "--arrivals"}},
        {"LIRF",
         "at=2026-12-14T08:00&zone=gmt&hours=3",
         {"--at", "2026-12-14 08:00", "--zone", "gmt", "--hours", "3"}},
        {"LSZH",
         "at=2026-12-16T06:00&closed-after=0&hours=24",
         {"--at", "2026-12-16 06:00", "--closed-after", "0", "--hours", "24"}},
        // The hour the clocks go back occurs twice: the first is meant.
        {"LIRF",
         "at=2026-10-25T02:20&arrivals=1&hours=48",
         {"--at", "2026-10-25 02:20", "--arrivals", "--hours", "48"}},
        {"LICC",
         "at=2026-12-19T23:50&zone=airport&arrivals=0",
         {"--at", "2026-12-19 23:50", "--zone", "airport"}},
        // No rows: the fields alone.
        {"LIRA", "at=2026-12-14T09:00", {"--at", "2026-12-14 09:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.airport + "?" + c.query);
        std::vector<std::string> board = {"traffic", "board", "--format", "json"};
        board.insert(board.end(), c.board.begin(), c.board.end());
        board.push_back(c.airport);
        for (const std::string& arg : demoTraffic()) {
            board.push_back(arg);
        }
        const test::ProcessResult printed =
            test::runQuillbyCli(board, ".", {"TZ=America/Denver", "HOME", "WINEPREFIX"});
        ASSERT_EQ(printed.exitCode, 0) << printed.err;
        const httplib::Result answered =
            client.Get(("/api/board/" + c.airport + "?" + c.query).c_str());
        ASSERT_TRUE(answered);
        EXPECT_EQ(answered->status, 200);
        EXPECT_EQ(answered->body, printed.out);
    }
    // Rows of the demo are among the cases, not fields alone everywhere.
    EXPECT_NE(client.Get("/api/board/LIRF?at=2026-12-14T09:00")->body.find("\"SR\""),
              std::string::npos);

    EXPECT_EQ(server.stop(SIGINT), 0);
}

TEST(ServeCommand, AnAddressBeyondThisComputerSaysWhoCanReadAndSigtermStops) {
    std::vector<std::string> args = {"traffic", "serve", "--listen", "0.0.0.0:0"};
    for (const std::string& arg : demoTraffic()) {
        args.push_back(arg);
    }
    RunningCli server(args);
    const std::string first = server.line();
    EXPECT_EQ(first.rfind("Serving the boards of 8 airports at http://0.0.0.0:", 0), 0u) << first;
    EXPECT_EQ(server.line(), "Anyone on that network can read the boards at this address.");
    // Any address of this computer written as numbers names it; a name does not.
    httplib::Client client("127.0.0.1", portOf(first));
    EXPECT_EQ(client.Get("/api/version")->status, 200);
    EXPECT_EQ(
        client.Get("/api/version", {{"Host", "rebound.example:" + std::to_string(portOf(first))}})
            ->status,
        403);
    EXPECT_EQ(server.stop(SIGTERM), 0);
    EXPECT_EQ(server.line(), "Stopped.");
}

TEST(ServeCommand, WrongUseIsToldBeforeAnyWork) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--listen", "8020", "traffic"},
         "quillby-cli traffic serve: --listen must be ADDR:PORT, such as 127.0.0.1:8020, not "
         "'8020'"},
        {{"--listen", "127.0.0.1:70000", "traffic"},
         "quillby-cli traffic serve: --listen must be ADDR:PORT, such as 127.0.0.1:8020, not "
         "'127.0.0.1:70000'"},
        {{"--closed-after", "-1", "traffic"},
         "quillby-cli traffic serve: --closed-after must be a whole number from 0 to 1440, not "
         "'-1'"},
        {{}, "quillby-cli traffic serve: no traffic folder or file given"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"traffic", "serve"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::ProcessResult result = test::runQuillbyCli(args, ".", {"HOME", "WINEPREFIX"});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.error);
    }
}

TEST(ServeCommand, NothingToReadIsAnErrorAndServesNothing) {
    test::TempDir dir;
    const test::ProcessResult result = test::runQuillbyCli(
        {"traffic", "serve", "--listen", "127.0.0.1:0", (dir / "nothing here").string()}, ".",
        {"HOME", "WINEPREFIX"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("nothing here"), std::string::npos) << result.err;
}

} // namespace
} // namespace quillby
