#include "gui/Program.h"

#include "app/WorkingFolder.h"
#include "artwork/Artwork.h"
#include "gui/FileDialog.h"
#include "gui/TForm1.h"
#include "gui/TPagesDlg.h"
#include "gui/TSplashForm.h"
#include "platform/Environment.h"
#include "platform/TimeZone.h"
#include "platform/WineRegistry.h"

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
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

struct RealServices::Parts {
    SystemClock clock;
    SleepingPauser pauser;
    std::filesystem::path winePrefix;
    WineRegistry registry;
    std::unique_ptr<HostDirectorySearch> search;
    std::filesystem::path workingFolder;
    TimeZoneValues timeZone;
};

RealServices::RealServices() : m_parts(std::make_unique<Parts>()) {
    tzset();
    m_parts->timeZone = timeZoneValues(currentLocalYear());
    m_parts->winePrefix = findWinePrefix(environmentValue("WINEPREFIX"), environmentValue("HOME"))
                              .value_or(std::filesystem::path());
    if (!m_parts->winePrefix.empty()) {
        m_parts->registry = WineRegistry::load(m_parts->winePrefix / "system.reg");
    }
    m_parts->search = std::make_unique<HostDirectorySearch>(HostPath(m_parts->winePrefix));
    m_parts->workingFolder = chooseWorkingFolder(
        {std::filesystem::current_path(), environmentValue("XDG_DATA_HOME"),
         environmentValue("HOME"),
         shippedAirportFiles(QCoreApplication::applicationFilePath().toStdString())});
}

RealServices::~RealServices() = default;

GuiServices RealServices::services() const {
    GuiServices s;
    s.clock = &m_parts->clock;
    s.timeZone = m_parts->timeZone;
    s.workingFolder = m_parts->workingFolder;
    s.registry = &m_parts->registry;
    s.search = m_parts->search.get();
    s.hostPaths = HostPath(m_parts->winePrefix);
    s.settings = SettingsFile(SettingsFile::defaultLocation(environmentValue("XDG_CONFIG_HOME"),
                                                            environmentValue("HOME")));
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

int runProgram(int argc, char** argv) {
    QApplication application(argc, argv);
    setUpApplication();
    try {
        const RealServices real;
        TForm1 form(real.services());
        TPagesDlg options(form);
        form.setOptionsDialog(&options);
        form.show();
        QApplication::exec();
    } catch (const std::exception& e) {
        showError(nullptr, QString::fromUtf8(e.what()));
    } catch (...) {
        showError(nullptr, QString());
    }
    return 0;
}

} // namespace quillby::gui
