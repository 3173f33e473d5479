// quillby-board [FOLDER...]: the hall board of the traffic folders given, else of those
// remembered in the settings file.
#include "app/SettingsFile.h"
#include "artwork/Artwork.h"
#include "hall/BoardWindow.h"
#include "hall/Utf8Text.h"
#include "platform/Environment.h"

#include <chrono>
#include <cstdlib>

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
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
    for (const QString& argument : QApplication::arguments().mid(1)) {
        options.folders.push_back(quillby::hall::pathOf(argument));
    }
    quillby::hall::BoardWindow window(std::move(options));
    window.show();
    return QApplication::exec();
}
