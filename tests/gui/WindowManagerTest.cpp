// The windows' captions and title-bar buttons as the window manager (openbox) sees them.
#include "GuiFixture.h"
#include "about/VersionInfo.h"
#include "gui/FileDialog.h"
#include "gui/Program.h"
#include "gui/TPagesDlg.h"
#include "gui/TVersionAwareAbout.h"
#include "support/X11Session.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFileDialog>
#include <QTimer>
#include <QWindow>

// The windows on a screen of 1366 x 768, set up as the program sets up its application.
const quillby::test::X11TestProgram quillby::test::kX11TestProgram{"1366x768x24",
                                                                   quillby::gui::setUpApplication};

namespace quillby::gui::test {

using quillby::test::windowProperty;

namespace {

// Ends an event loop when the window is exposed.
class ExposeWatcher final : public QObject {
public:
    ExposeWatcher(QWindow& window, QEventLoop& loop) : m_window(window), m_loop(loop) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && m_window.isExposed()) {
            m_loop.quit();
        }
        return false;
    }

private:
    QWindow& m_window;
    QEventLoop& m_loop;
};

// Runs the event loop until the window manager has mapped the window and the server exposed it
// (at most ten seconds).
bool shownByWindowManager(QWidget& window) {
    window.show();
    QWindow* handle = window.windowHandle();
    if (handle == nullptr) {
        return false;
    }
    if (!handle->isExposed()) {
        QEventLoop loop;
        const ExposeWatcher watcher(*handle, loop);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return handle->isExposed();
}

struct Windows {
    GuiFixture f;
    TForm1* main = nullptr;
    std::unique_ptr<TPagesDlg> options;
    std::unique_ptr<TVersionAwareAbout> about;
    std::unique_ptr<QFileDialog> open;

    Windows() {
        f.writeAirports();
        main = &f.makeWindow();
        options = std::make_unique<TPagesDlg>(*main);
        about = std::make_unique<TVersionAwareAbout>(&ownVersionInfo(), main);
        open = std::make_unique<QFileDialog>(main);
        setUpOpenDialog(*open, "FlightPlan files (*.txt)|FlightPlans.TXT");
    }
};

TEST(WindowManager, ShowsEachCaptionAsTheWindowsOwnText) {
    QUILLBY_SKIP_WITHOUT_X11();
    Windows w;
    const struct {
        QWidget* window;
        const char* caption;
    } cases[] = {
        {w.main, "Quillby for FS2002"},
        {w.options.get(), "Tabbed Notebook Dialog"},
        {w.about.get(), "Quillby"},
        {w.open.get(), "Open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        ASSERT_TRUE(shownByWindowManager(*c.window));
        EXPECT_EQ(c.window->windowTitle(), c.caption);
        EXPECT_EQ(windowProperty(c.window->winId(), "_NET_WM_NAME"),
                  std::string("\"") + c.caption + "\"");
        c.window->hide();
    }
}

struct Motif {
    unsigned long functions = ~0UL; // everything, where the window asks for nothing
    unsigned long decorations = ~0UL;
};

// The window's _MOTIF_WM_HINTS as xprop prints them: "flags, functions, decorations, ...".
Motif motifHints(const std::string& value) {
    unsigned long fields[3] = {0, 0, 0};
    std::size_t at = 0;
    for (unsigned long& field : fields) {
        if (at >= value.size()) {
            return {};
        }
        std::size_t used = 0;
        field = std::stoul(value.substr(at), &used, 16);
        at += used + 2;
    }
    Motif motif;
    if ((fields[0] & 0x1) != 0) {
        motif.functions = fields[1];
    }
    if ((fields[0] & 0x2) != 0) {
        motif.decorations = fields[2];
    }
    return motif;
}

// What openbox lets the user do with a window, as it tells the other programs, and the buttons
// the window asks it for.
TEST(WindowManager, GivesTheDialogsACloseButtonAndNeitherMinimiseNorMaximise) {
    QUILLBY_SKIP_WITHOUT_X11();
    Windows w;
    const struct {
        QWidget* window;
        const char* name;
        bool dialog;
    } cases[] = {
        {w.main, "main window", false},
        {w.options.get(), "options", true},
        {w.about.get(), "About box", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(shownByWindowManager(*c.window));
        const std::string actions = windowProperty(c.window->winId(), "_NET_WM_ALLOWED_ACTIONS");
        const auto allows = [&actions](const std::string& action) {
            return actions.find("_NET_WM_ACTION_" + action) != std::string::npos;
        };
        EXPECT_TRUE(allows("CLOSE")) << actions;
        EXPECT_EQ(allows("MAXIMIZE_HORZ"), !c.dialog) << actions;
        EXPECT_EQ(allows("MAXIMIZE_VERT"), !c.dialog) << actions;
        EXPECT_EQ(allows("RESIZE"), !c.dialog) << actions;
        // The title-bar buttons the window asks for ("flags, functions, decorations, ...").
        const Motif motif = motifHints(windowProperty(c.window->winId(), "_MOTIF_WM_HINTS"));
        const bool minimise = (motif.functions & 0x08) != 0 || (motif.decorations & 0x20) != 0;
        const bool maximise = (motif.functions & 0x10) != 0 || (motif.decorations & 0x40) != 0;
        if (c.dialog) {
            EXPECT_TRUE(motif.functions & 0x20) << "close";
            EXPECT_FALSE(minimise);
            EXPECT_FALSE(maximise);
        }
        c.window->hide();
    }
}

} // namespace
} // namespace quillby::gui::test
