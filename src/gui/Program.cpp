/*
 * Connects the program to the real world and runs it. RealServices owns the clock, pauser,
 * simulator finder, time zone and working folder, and services() hands out pointers into them, so
 * a GuiServices value is usable only while its RealServices lives. runProgram sets up the
 * application, builds the main window from those services, links the options dialog to it, and
 * runs Qt's loop; any exception that escapes goes to a message box.
 */
#include "gui/Program.h"

#include "app/SimulatorFinder.h"
#include "app/WorkingFolder.h"
#include "artwork/Artwork.h"
#include "gui/FileDialog.h"
#include "gui/TForm1.h"
#include "gui/TPagesDlg.h"
#include "gui/TSplashForm.h"
#include "platform/TimeZone.h"

#include <cstdlib>
#include <ctime>

#include <QApplication>
#include <QMessageBox>

namespace quillby::gui {

namespace {

void showError(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, "Quillby", message, QMessageBox::Ok, parent);
    box.exec();
}

bool askToGoOn(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Warning, "Quillby", message, QMessageBox::Yes | QMessageBox::No,
                    parent);
    // No is the default button, so pressing Enter does not go on.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

struct RealServices::Parts {
    explicit Parts(const Environment& variables) : environment(variables), finder(variables) {}

    Environment environment;
    SystemClock clock;
    SleepingPauser pauser;
    SimulatorFinder finder;
    std::filesystem::path workingFolder;
    TimeZoneValues timeZone;
};

RealServices::RealServices(const Environment& environment)
    : m_parts(std::make_unique<Parts>(environment)) {
    // tzset loads the time zone from the environment before timeZoneValues reads it.
    tzset();
    m_parts->timeZone = timeZoneValues(currentLocalYear());
    // chooseWorkingFolder is given the candidate folders in this order: the current folder, the
    // data and home folders, then the shipped airport files beside the executable.
    m_parts->workingFolder = chooseWorkingFolder(
        {std::filesystem::current_path(), environment.xdgDataHome, environment.home,
         shippedAirportFiles(QCoreApplication::applicationFilePath().toStdString())});
}

RealServices::~RealServices() = default;

GuiServices RealServices::services() const {
    GuiServices s;
    s.clock = &m_parts->clock;
    s.timeZone = m_parts->timeZone;
    s.workingFolder = m_parts->workingFolder;
    s.registry = &m_parts->finder.registry();
    s.search = &m_parts->finder.search();
    s.hostPaths = m_parts->finder.paths();
    s.settings = SettingsFile(SettingsFile::defaultLocation(m_parts->environment.xdgConfigHome,
                                                            m_parts->environment.home));
    // The folder is captured by value, so every dialog opens in the working folder found at
    // start-up.
    const std::filesystem::path folder = m_parts->workingFolder;
    s.chooseFile = [folder](QWidget* parent, std::string_view filter) {
        return chooseFileToOpen(parent, filter, folder);
    };
    s.reportError = showError;
    s.askToGoOn = askToGoOn;
    s.showModal = [](QDialog& dialog) { dialog.exec(); };
    s.makeSplash = [] { return std::make_unique<SplashWindow>(); };
    s.pauser = &m_parts->pauser;
    return s;
}

void setUpApplication() {
    // No display name: Qt would append it to every window's caption, and each window's
    // caption is its own text alone.
    QApplication::setApplicationName("Quillby");
    QApplication::setWindowIcon(QIcon(artwork::programIcon(64)));
}

int runProgram(int argc, char** argv, const Environment& environment) {
    QApplication application(argc, argv);
    setUpApplication();
    try {
        const RealServices real(environment);
        TForm1 form(real.services());
        TPagesDlg options(form);
        form.setOptionsDialog(&options);
        form.show();
        QApplication::exec();
    } catch (const std::exception& e) {
        // form and real are already destroyed here, so the message box has no parent.
        showError(nullptr, QString::fromUtf8(e.what()));
    } catch (...) {
        // An exception that is not a std::exception gives an empty message.
        showError(nullptr, QString());
    }
    return 0;
}

} // namespace quillby::gui
