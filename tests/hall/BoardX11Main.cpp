// The hall board as the window manager shows it: on a virtual X display with openbox, large
// enough for a 1920 x 1080 window with its frame. Without Xvfb or openbox the tests skip.
#include "gui/X11Session.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include <QApplication>

namespace quillby::hall::test {
const quillby::gui::test::X11Session* x11Session = nullptr;
}

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    }
    std::unique_ptr<quillby::gui::test::X11Session> session;
    if (!listing) {
        session = std::make_unique<quillby::gui::test::X11Session>("2048x1200x24");
        quillby::hall::test::x11Session = session.get();
    }
    if (session && session->running()) {
        setenv("DISPLAY", session->display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    } else {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    int result = 0;
    {
        QApplication application(argc, argv);
        std::setlocale(LC_TIME, "C");
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
