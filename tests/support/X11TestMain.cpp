// The main of the tests that look at the windows as the window manager sees them: on a virtual X
// display with openbox that it starts for itself, of the size the program asks for
// (kX11TestProgram). Without Xvfb, openbox or xprop the tests skip.
#include "support/X11Session.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include <QApplication>

namespace quillby::test {
const X11Session* x11Session = nullptr;
}

int main(int argc, char** argv) {
    using quillby::test::kX11TestProgram;
    using quillby::test::X11Session;
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    }
    // Listing the tests needs no display.
    std::unique_ptr<X11Session> session;
    if (!listing) {
        session = std::make_unique<X11Session>(kX11TestProgram.screen);
        quillby::test::x11Session = session.get();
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
        if (kX11TestProgram.setUp != nullptr) {
            kX11TestProgram.setUp();
        }
        std::setlocale(LC_TIME, "C");
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
