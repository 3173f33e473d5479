/*
 * Starts a headless X server with Xvfb and an openbox window manager on it, each through fork and
 * execvp with only the needed descriptors left open, and stops both when the session goes. When a
 * program is not installed or a child does not signal readiness in time, the constructor stops
 * whatever it started, gives the reason in m_missing and returns before m_display is set. Xvfb
 * reports readiness through a pipe, openbox through a named pipe. windowProperty asks xprop for
 * one property of a window.
 */
#include "support/X11Session.h"

#include "support/Process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quillby::test {

namespace {

// Twenty seconds for each wait: each byte of Xvfb's display number, and openbox's signal.
constexpr int kStartTimeoutMs = 20000;

// Starts a program with `environment` added to the test's own; `keepFd` stays open in it.
pid_t start(const std::vector<std::string>& args, const std::vector<std::string>& environment,
            int keepFd = -1) {
    std::vector<std::string> strings = args;
    std::vector<char*> argv;
    for (std::string& a : strings) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    // A copy kept alive into the child, because putenv keeps the pointer it is given rather than
    // copying the text.
    std::vector<std::string> variables = environment;
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (std::string& v : variables) {
            ::putenv(v.data());
        }
        const int nullFd = ::open("/dev/null", O_RDWR);
        ::dup2(nullFd, 0);
        ::dup2(nullFd, 1);
        ::dup2(nullFd, 2);
        // Descriptors above 2 are closed so the child holds no pipe ends or files of the test;
        // keepFd is spared for Xvfb's -displayfd.
        for (int fd = 3; fd < 256; ++fd) {
            if (fd != keepFd) {
                ::close(fd);
            }
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Waits until `fd` has something to read, at most the time given; false when it never had.
bool waitForInput(int fd, int timeoutMs) {
    pollfd entry{fd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (entry.revents & POLLIN) != 0;
}

void stop(pid_t& pid) {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        // Set to -1 so that a second call, from the destructor after a failed start, does nothing.
        pid = -1;
    }
}

} // namespace

std::optional<std::filesystem::path> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    // With PATH unset, only /usr/bin and /bin are searched.
    std::stringstream folders(path == nullptr ? "/usr/bin:/bin" : path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

X11Session::X11Session(const std::string& screen) {
    // All three are checked so that the message names every missing program, such as "Xvfb, xprop
    // not installed".
    for (const char* program : {"Xvfb", "openbox", "xprop"}) {
        if (!findProgram(program)) {
            m_missing += std::string(m_missing.empty() ? "" : ", ") + program;
        }
    }
    if (!m_missing.empty()) {
        m_missing += " not installed (Debian packages xvfb, openbox, x11-utils)";
        return;
    }

    // Xvfb picks a free display and writes its number to the pipe once it takes connections.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        m_missing = "no pipe for Xvfb";
        return;
    }
    m_server = start({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen,
                      "-nolisten", "tcp", "-noreset"},
                     {}, pipeFds[1]);
    ::close(pipeFds[1]);
    std::string number;
    while (waitForInput(pipeFds[0], kStartTimeoutMs)) {
        char c;
        // One byte at a time up to the newline: "1\n" gives "1" and the display ":1".
        if (::read(pipeFds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    ::close(pipeFds[0]);
    if (number.empty()) {
        m_missing = "Xvfb did not start";
        stop(m_server);
        return;
    }
    const std::string display = ":" + number;

    // openbox runs its start-up command once it manages the screen; the command writes to a
    // named pipe the test waits on.
    const std::filesystem::path ready = m_home / "openbox-ready";
    ::mkfifo(ready.c_str(), 0600);
    // Opening a named pipe for reading without O_NONBLOCK would wait here for openbox to open it
    // for writing.
    const int readyFd = ::open(ready.c_str(), O_RDONLY | O_NONBLOCK);
    m_windowManager = start(
        {"openbox", "--sm-disable", "--startup", "sh -c 'echo ready > \"" + ready.string() + "\"'"},
        {"DISPLAY=" + display, "HOME=" + m_home.path().string(),
         "XDG_CONFIG_HOME=" + (m_home / "config").string(),
         "XDG_CACHE_HOME=" + (m_home / "cache").string(),
         "XDG_DATA_HOME=" + (m_home / "data").string()});
    // A named pipe that could not be opened counts as openbox not starting.
    const bool managed = readyFd >= 0 && waitForInput(readyFd, kStartTimeoutMs);
    if (readyFd >= 0) {
        ::close(readyFd);
    }
    if (!managed) {
        m_missing = "openbox did not start";
        stop(m_windowManager);
        stop(m_server);
        return;
    }
    m_display = display;
}

X11Session::~X11Session() {
    stop(m_windowManager);
    stop(m_server);
}

std::string windowProperty(unsigned long window, const std::string& property) {
    const ProcessResult result = runProcess(findProgram("xprop").value_or("xprop"),
                                            {"-id", std::to_string(window), property});
    const std::string& out = result.out;
    // xprop prints "NAME(TYPE) = value"; everything after " = " is returned, quotation marks and
    // all, or an empty string when xprop fails or prints no " = ".
    const std::size_t equals = out.find(" = ");
    if (result.exitCode != 0 || equals == std::string::npos) {
        return {};
    }
    std::string value = out.substr(equals + 3);
    while (!value.empty() && value.back() == '\n') {
        value.pop_back();
    }
    return value;
}

} // namespace quillby::test
