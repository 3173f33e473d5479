#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace quillby::gui::test {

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
    quillby::test::TempDir m_home; // openbox's home and configuration folders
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

} // namespace quillby::gui::test
