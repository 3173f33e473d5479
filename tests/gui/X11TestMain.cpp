// The tests that look at the windows as the window manager sees them: on a virtual X display
// with openbox that this program starts for itself. Without Xvfb, openbox or xprop they skip.
#include "X11Session.h"
#include "gui/Program.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include <QApplication>

namespace quillby::gui::test {
const X11Session* x11Session = nullptr;
}

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    }
    // Listing the tests needs no display.
    std::unique_ptr<quillby::gui::test::X11Session> session;
    if (!listing) {
        session = std::make_unique<quillby::gui::test::X11Session>();
        quillby::gui::test::x11Session = session.get();
    }
    if (session && session->running()) {
        setenv("DISPLAY", session->display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        // No session bus: without one, a program on an X display would have D-Bus launch one
        // for it, which would outlive the test.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    } else {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    int result = 0;
    {
        QApplication application(argc, argv);
        quillby::gui::setUpApplication();
        std::setlocale(LC_TIME, "C");
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
