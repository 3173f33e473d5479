/*
 * Builds the modal questions of the board's menus, each returning the answer or std::nullopt when
 * the user cancels. Most run a dialog on the stack with exec() and read its widgets afterwards.
 * The child widgets are parented to that dialog, so they are deleted with it when the function
 * returns. The number questions use QInputDialog::getInt with fixed bounds. readingProblemsDialog
 * instead returns an owned dialog, not yet shown, that lists the traffic reader's diagnostics.
 */
#include "hall/BoardDialogs.h"

#include "hall/Utf8Text.h"
#include "hallview/HallBoardSettings.h"

#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillby::hall {

std::optional<std::vector<std::filesystem::path>>
askTrafficFolders(QWidget* parent, const std::vector<std::filesystem::path>& folders) {
    QDialog dialog(parent);
    dialog.setWindowTitle("Traffic Folders");
    auto* list = new QListWidget(&dialog);
    for (const std::filesystem::path& folder : folders) {
        // The list holds text: paths go in through pathText and come back through pathOf once the
        // user accepts.
        list->addItem(fromUtf8(pathText(folder)));
    }
    auto* add = new QPushButton("&Add...", &dialog);
    auto* remove = new QPushButton("&Remove", &dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("The folders whose traffic files the board shows:", &dialog));
    layout->addWidget(list);
    auto* row = new QHBoxLayout;
    row->addWidget(add);
    row->addWidget(remove);
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(buttons);
    QObject::connect(add, &QPushButton::clicked, &dialog, [&dialog, list] {
        const QString folder = QFileDialog::getExistingDirectory(&dialog, "Add Traffic Folder");
        // A cancelled folder picker returns an empty string, and then nothing is added.
        if (!folder.isEmpty()) {
            list->addItem(folder);
        }
    });
    QObject::connect(remove, &QPushButton::clicked, &dialog,
                     [list] { delete list->currentItem(); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.resize(560, 320);
    // Cancel or closing the window returns nullopt, so the caller keeps its folders unchanged.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The folders come back in the list's order: the given ones first, then the added ones.
    std::vector<std::filesystem::path> edited;
    for (int i = 0; i < list->count(); ++i) {
        edited.push_back(pathOf(list->item(i)->text()));
    }
    return edited;
}

std::optional<QString> askSimulatorFolder(QWidget* parent, const QString& current) {
    QMessageBox box(QMessageBox::Question, "Simulator Folder",
                    "The airlines come from the aircraft.cfg files of the simulator's aircraft "
                    "folders. Choose the simulator's folder, or find it through Wine.",
                    QMessageBox::NoButton, parent);
    QPushButton* choose = box.addButton("&Choose Folder...", QMessageBox::AcceptRole);
    QPushButton* wine = box.addButton("Find Through &Wine", QMessageBox::ActionRole);
    box.addButton(QMessageBox::Cancel);
    box.exec();
    // Wine is signalled by an empty QString rather than nullopt, so the caller can tell "find
    // through Wine" apart from a cancel.
    if (box.clickedButton() == wine) {
        return QString();
    }
    // Choosing a folder but then cancelling the folder picker counts as cancelling the whole
    // question.
    if (box.clickedButton() == choose) {
        const QString folder =
            QFileDialog::getExistingDirectory(parent, "Simulator Folder", current);
        if (!folder.isEmpty()) {
            return folder;
        }
    }
    return std::nullopt;
}

std::optional<QDateTime> askMoment(QWidget* parent, const QString& zoneName, QDateTime shown) {
    QDialog dialog(parent);
    dialog.setWindowTitle("Set Date and Time");
    auto* edit = new QDateTimeEdit(&dialog);
    edit->setTimeSpec(Qt::UTC); // the fields as written, without the computer's zone
    edit->setDisplayFormat("yyyy-MM-dd HH:mm");
    edit->setDateTime(shown);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(QString("The moment shown (%1):").arg(zoneName), edit);
    layout->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return edit->dateTime();
}

std::optional<int> askOffsetMinutes(QWidget* parent, int minutes) {
    bool ok = false;
    const int answer = QInputDialog::getInt(
        parent, "Offset from the Computer's Clock",
        "Minutes the moment shown lies ahead of the computer's clock (negative: behind):", minutes,
        -7 * 24 * 60, 7 * 24 * 60, 1, &ok);
    // ok is false when the user cancels, and the returned number is then discarded.
    return ok ? std::optional<int>(answer) : std::nullopt;
}

std::optional<int> askClosedAfterMinutes(QWidget* parent, int minutes) {
    bool ok = false;
    const int answer = QInputDialog::getInt(
        parent, "Flight Closed After",
        "Minutes a flight stays on the board after its time:", minutes, 0, 24 * 60, 1, &ok);
    return ok ? std::optional<int>(answer) : std::nullopt;
}

std::optional<int> askMostPages(QWidget* parent, int pages) {
    bool ok = false;
    const int answer = QInputDialog::getInt(
        parent, "Number of Pages",
        "Pages each board turns over (the flights after them wait for their turn):", pages, 1,
        hallview::kMostBoardPages, 1, &ok);
    return ok ? std::optional<int>(answer) : std::nullopt;
}

std::unique_ptr<QDialog> readingProblemsDialog(QWidget* parent,
                                               const traffic::TrafficReading& reading) {
    // Returned unshown and owned by the caller. The text and buttons are its children, so they are
    // deleted with it.
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setWindowTitle("Reading Problems");
    auto* text = new QPlainTextEdit(dialog.get());
    // Named "problems" so that the text widget can be found among the dialog's children.
    text->setObjectName("problems");
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QString all;
    for (const traffic::Diagnostic& diagnostic : reading.diagnostics) {
        // A whole folder or file left out says so in its message.
        all += fromUtf8(diagnostic.text()) +
               (diagnostic.skipped && diagnostic.line > 0 ? "  (line skipped)\n" : "\n");
    }
    // An empty summary of unlisted items adds nothing, so the text then ends with the last
    // diagnostic.
    if (const std::string more = traffic::unlistedText(reading.unlisted); !more.empty()) {
        all += fromUtf8(more) + "\n";
    }
    text->setPlainText(all);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog.get());
    auto* layout = new QVBoxLayout(dialog.get());
    layout->addWidget(text);
    layout->addWidget(buttons);
    // Close has the reject role, so this single connection closes the dialog.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    dialog->resize(900, 400);
    return dialog;
}

} // namespace quillby::hall
