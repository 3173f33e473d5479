/*
 * Runs external commands through posix_spawnp, either timing them with their output discarded or
 * capturing their standard output through a pipe. Both paths share start, which builds
 * null-terminated argument and environment arrays and ends the benchmark if the spawn fails, and
 * requireExit, which ends it on a wrong exit status. runProcess takes wall time with steady_clock
 * around the spawn and the wait, and takes peak memory from the rusage that wait4 fills in.
 */
#include "ProcessRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quillby::bench {

namespace {

// The pointers point into `words`, so they stay valid only while that vector lives unchanged; the
// trailing nullptr ends the array as exec expects.
std::vector<char*> pointersTo(const std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (const std::string& word : words) {
        pointers.push_back(const_cast<char*>(word.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Starts `command` with standard output on `output`; ends the benchmark when it cannot.
pid_t start(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            posix_spawn_file_actions_t& actions) {
    std::vector<char*> argv = pointersTo(command);
    std::vector<char*> envp = pointersTo(environment);
    pid_t pid = 0;
    // An empty `environment` passes this process's environ, so the child inherits it rather than
    // getting an empty environment.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(),
                     environment.empty() ? environ : envp.data()) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    return pid;
}

void requireExit(const std::vector<std::string>& command, int status, int exitCode) {
    // A child killed by a signal fails WIFEXITED and is reported as failed, the same as a wrong
    // exit code.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != exitCode) {
        std::fprintf(stderr, "%s %s failed\n", command[0].c_str(),
                     command.size() > 1 ? command[1].c_str() : "");
        std::exit(1);
    }
}

} // namespace

ProcessRun runProcess(const std::vector<std::string>& command, int exitCode,
                      const std::vector<std::string>& environment) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The clock starts before the spawn, so the time includes starting the process as well as
    // running it.
    const auto began = std::chrono::steady_clock::now();
    const pid_t pid = start(command, environment, actions);
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    posix_spawn_file_actions_destroy(&actions);
    requireExit(command, status, exitCode);
    // Linux gives the peak in kilobytes.
    return {took.count(), static_cast<double>(usage.ru_maxrss) * 1024.0};
}

std::string outputOf(const std::vector<std::string>& command,
                     const std::vector<std::string>& environment) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and its copy of the read end is
    // closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const pid_t pid = start(command, environment, actions);
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[65536];
    // The loop stops at end of file (0) or on an error (-1).
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    requireExit(command, status, 0);
    return output;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // The values must not be empty; for an even count this takes the upper middle, e.g. {1,2,3,4}
    // gives index 2, value 3.
    return values[values.size() / 2];
}

} // namespace quillby::bench
