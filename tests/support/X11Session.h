#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace quillby::test {

// A virtual X display of 1366 x 768 with the openbox window manager, on a free display number,
// for tests that look at the windows as the window manager sees them. Both servers go when the
// object goes. Where Xvfb, openbox or xprop is not installed, nothing is started and
// `missing()` names what is missing.
class X11Session {
public:
    // `screen` as Xvfb takes it: width x height x depth.
    explicit X11Session(const std::string& screen = "1366x768x24");
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool running() const { return !m_display.empty(); }
    // ":N", or empty when not running.
    const std::string& display() const { return m_display; }
    // What kept the session from starting, for a test's skip message.
    const std::string& missing() const { return m_missing; }

private:
    TempDir m_home; // openbox's home and configuration folders
    std::string m_display;
    std::string m_missing;
    pid_t m_server = -1;
    pid_t m_windowManager = -1;
};

// Where a program is found on PATH.
std::optional<std::filesystem::path> findProgram(const std::string& name);

// One property of a window as xprop prints it ("NAME(TYPE) = VALUE"), the value part only;
// empty when the window has no such property.
std::string windowProperty(unsigned long window, const std::string& property);

// What each program of X11 tests asks of their main (X11TestMain.cpp), defined once in the
// program: the virtual screen its windows need, and what it sets up on the application before
// the tests run.
struct X11TestProgram {
    const char* screen = "1366x768x24"; // as Xvfb takes it: width x height x depth
    void (*setUp)() = nullptr;
};
extern const X11TestProgram kX11TestProgram;

// The session the main started; nullptr while the tests are only listed.
extern const X11Session* x11Session;

// Skips the test where the session is not running, saying why.
#define QUILLBY_SKIP_WITHOUT_X11()                                                                 \
    if (::quillby::test::x11Session == nullptr || !::quillby::test::x11Session->running()) {       \
        GTEST_SKIP() << "no virtual display: "                                                     \
                     << (::quillby::test::x11Session == nullptr                                    \
                             ? std::string("not started")                                          \
                             : ::quillby::test::x11Session->missing());                            \
    }

} // namespace quillby::test
