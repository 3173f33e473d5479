// quillby-board [OPTIONS] [FOLDER...]: the hall board of the traffic folders given, else of those
// remembered in the settings file.
#include "app/SettingsFile.h"
#include "artwork/Artwork.h"
#include "hall/BoardCommandLine.h"
#include "hall/BoardPanel.h"
#include "hall/BoardWindow.h"
#include "hall/Utf8Text.h"
#include "platform/Environment.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>

namespace {

constexpr const char* kNoDisplay =
    "quillby-board: there is no display to show the board on (DISPLAY and WAYLAND_DISPLAY are "
    "not set, or the display cannot be reached).\n";

// Whether Qt's platform plugin has a display to start on. Qt itself aborts without one; this
// says so in a sentence instead. Only X11 and Wayland need one: QT_QPA_PLATFORM=offscreen does
// not.
bool hasDisplay() {
#if defined(_WIN32) || defined(__APPLE__)
    return true;
#else
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string_view chosen = platform == nullptr ? "" : platform;
    const bool needsOne =
        chosen.empty() || chosen.starts_with("xcb") || chosen.starts_with("wayland");
    return !needsOne || set("DISPLAY") || set("WAYLAND_DISPLAY");
#endif
}

// While Qt starts, a fatal message is its platform plugin failing (a display named but not
// reachable): the program then ends as it does without a display, in its one sentence, rather
// than aborting after Qt's own lines. What Qt says otherwise is told once it has started.
QtMessageHandler g_qtMessages = nullptr;
std::string g_startupMessages;

void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        std::_Exit(1);
    }
    g_startupMessages += qFormatLogMessage(type, context, text).toStdString() + "\n";
}

// With QUILLBY_BOARD_EXIT_AFTER_FIRST_BOARD set, the program ends as soon as it has painted a
// board with flights on it: the benchmark of the first board times the whole process that way.
class ExitAfterFirstBoard final : public QObject {
public:
    explicit ExitAfterFirstBoard(const quillby::hall::BoardPanel& panel) : m_panel(panel) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_panel && event->type() == QEvent::Paint && !m_panel.lines().empty()) {
            // After this paint is done: nothing of the program's state needs tidying up.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    const quillby::hall::BoardPanel& m_panel;
};

int print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    using quillby::hall::BoardCommandLine;
    const BoardCommandLine line =
        quillby::hall::parseBoardCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case BoardCommandLine::Action::Help:
        return print(quillby::hall::boardHelpText());
    case BoardCommandLine::Action::Version:
        return print(quillby::hall::boardVersionText());
    case BoardCommandLine::Action::UsageError:
        std::fputs((line.error + "\n" + quillby::hall::boardUsageAfterError()).c_str(), stderr);
        return 2;
    case BoardCommandLine::Action::Show:
        break;
    }
    if (!hasDisplay()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }

    g_qtMessages = qInstallMessageHandler(startupMessages);
    QApplication application(argc, argv);
    qInstallMessageHandler(g_qtMessages);
    std::fputs(g_startupMessages.c_str(), stderr);
    QApplication::setApplicationName("Quillby Hall Board");
    QApplication::setWindowIcon(QIcon(quillby::artwork::programIcon(64)));
    quillby::hall::BoardOptions options;
    options.environment = quillby::readEnvironment();
    options.settingsFile = quillby::SettingsFile::defaultLocation(options.environment.xdgConfigHome,
                                                                  options.environment.home);
    options.clock = [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
    for (const std::string& folder : line.folders) {
        // As Qt reads the command line: in the locale's encoding.
        options.folders.push_back(quillby::hall::pathOf(QString::fromLocal8Bit(folder)));
    }
    options.airport = QString::fromStdString(line.airport);
    if (!line.look.empty()) {
        options.look =
            line.look == "plain" ? quillby::hall::Look::Plain : quillby::hall::Look::SplitFlap;
    }
    options.fullScreen = line.fullScreen;
    quillby::hall::BoardWindow window(std::move(options));
    ExitAfterFirstBoard exitAfterFirstBoard(window.departures());
    if (std::getenv("QUILLBY_BOARD_EXIT_AFTER_FIRST_BOARD") != nullptr) {
        window.departures().installEventFilter(&exitAfterFirstBoard);
    }
    window.showAsLeft();
    return QApplication::exec();
}
