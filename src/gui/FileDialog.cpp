/*
 * Turns the program's "description|pattern" filters into the form Qt's dialogs take, and builds
 * the file-open dialog of the imports. chooseFileToOpen makes the dialog in the given folder,
 * setUpOpenDialog sets its mode, options and filter, and the first selected file comes back as a
 * path.
 */
#include "gui/FileDialog.h"

#include "platform/Utf8Path.h"

#include <QFileDialog>
#include <QStringList>

namespace quillby::gui {

QString qtNameFilters(std::string_view filter) {
    const QStringList parts = QString::fromUtf8(filter).split('|');
    QStringList entries;
    // Parts are read two at a time, and a trailing description without a pattern is dropped.
    // Example: "Text|*.txt;*.TXT" gives "Text (*.txt *.TXT)", since Qt separates patterns with
    // spaces.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        entries << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    }
    return entries.join(";;");
}

void setUpOpenDialog(QFileDialog& dialog, std::string_view filter) {
    dialog.setObjectName("OpenDialog1");
    dialog.setWindowTitle("Open");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog on every system, so that names match without regard to case everywhere
    // (a filter without QDir::CaseSensitive), and descriptions show without their pattern.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Drives);
    dialog.setNameFilter(qtNameFilters(filter));
}

std::optional<std::filesystem::path> chooseFileToOpen(QWidget* parent, std::string_view filter,
                                                      const std::filesystem::path& folder) {
    QFileDialog dialog(parent, "Open", QString::fromStdString(pathText(folder)));
    setUpOpenDialog(dialog, filter);
    // A cancelled dialog, or one accepted with no file selected, gives nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return pathFromUtf8(dialog.selectedFiles().front().toStdString());
}

} // namespace quillby::gui
