// Screenshots of the hall board in both looks at three window sizes, under Xvfb and openbox,
// written to build/<preset>/screenshots/ to be looked at; and what can be checked of them.
#include "BoardFixture.h"
#include "hall/BoardPanel.h"
#include "gui/X11Session.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QImage>
#include <QWindow>

namespace quillby::hall::test {
extern const quillby::gui::test::X11Session* x11Session;

namespace {

// Runs the event loop until the window manager has given the window this size and the server
// shows it (at most ten seconds).
bool settledAt(QWidget& window, QSize size) {
    const bool settled = QTest::qWaitFor(
        [&] {
            return window.size() == size && window.windowHandle() != nullptr &&
                   window.windowHandle()->isExposed();
        },
        10000);
    QApplication::processEvents();
    return settled;
}

TEST(BoardScreenshots, BothLooksAtThreeSizes) {
    if (x11Session == nullptr || !x11Session->running()) {
        GTEST_SKIP() << "no virtual display: "
                     << (x11Session == nullptr ? std::string("not started") : x11Session->missing());
    }
    const QString folder = QStringLiteral(QUILLBY_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    BoardFixture f;
    f.window->setAirport("LIRF");
    f.nowMs = zones::gmtSeconds(2026, 12, 14, 7, 50) * 1000; // Monday 08:50 in Rome
    f.window->refresh();
    f.window->show();
    const struct {
        int width, height;
    } sizes[] = {{800, 480}, {1366, 768}, {1920, 1080}};
    for (const Look look : {Look::SplitFlap, Look::Plain}) {
        f.window->setLook(look);
        for (const auto& size : sizes) {
            SCOPED_TRACE(size.width);
            f.window->resize(size.width, size.height);
            EXPECT_TRUE(settledAt(*f.window, QSize(size.width, size.height)));
            EXPECT_EQ(f.window->sideBySide(), size.width >= 1200);
            ASSERT_FALSE(f.window->departures().lines().empty());
            const QImage image = f.window->grab().toImage();
            const QString name = QString("%1/hall-board-%2-%3x%4.png")
                                     .arg(folder, look == Look::SplitFlap ? "flap" : "plain")
                                     .arg(size.width)
                                     .arg(size.height);
            EXPECT_TRUE(image.save(name));
        }
    }
    // The README's picture (doc/screenshots/hall-board.png).
    f.window->setLook(Look::SplitFlap);
    f.window->resize(1280, 560);
    EXPECT_TRUE(settledAt(*f.window, QSize(1280, 560)));
    EXPECT_TRUE(f.window->grab().toImage().save(folder + "/hall-board.png"));
}

} // namespace
} // namespace quillby::hall::test
