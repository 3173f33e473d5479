/*
 * Builds the options dialog's controls at fixed positions and runs its OK and Cancel handlers
 * inside the main window's error report. Its airport chooser lists the main window's airport table
 * (ClientDataSet2), so that table must exist when the dialog is made. The chooser starts on the
 * stored default airport; OK writes the chosen key into the main window's settings, and both
 * buttons only close the dialog, which keeps whatever the user left in its controls.
 */
#include "gui/TPagesDlg.h"

#include "gui/AirportChooser.h"
#include "gui/Placement.h"
#include "gui/TForm1.h"
#include "gui/VclFont.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace quillby::gui {

// The dialog is parented to the main window, so Qt deletes it with that window, and its references
// to that window and its settings never outlive them.
TPagesDlg::TPagesDlg(TForm1& mainWindow)
    : QDialog(&mainWindow, kCloseButtonOnly), m_main(mainWindow),
      m_settings(mainWindow.settings()) {
    setObjectName("PagesDlg");
    setWindowTitle("Tabbed Notebook Dialog");
    setFixedSize(427, 300);
    // Not modal: the main window stays usable while the options are open.
    setModal(false);
    setFont(vclFont(11));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(5, 5, 417, 256);

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    PageControl1->addTab(TabSheet1, "General");
    Label1 = new QLabel("Flight closed after", TabSheet1);
    Label1->setObjectName("Label1");
    Label1->move(8, 24);
    Label1->adjustSize();
    CloseMin = new QLineEdit("CloseMin", TabSheet1);
    CloseMin->setObjectName("CloseMin");
    CloseMin->setGeometry(104, 24, 41, 21);
    CloseMin->setCursorPosition(0);
    Label1->setBuddy(CloseMin);
    Label2 = new QLabel("Default Airport:", TabSheet1);
    Label2->setObjectName("Label2");
    Label2->move(8, 80);
    Label2->adjustSize();
    // The chooser reads its airports from the main window's airport table, not from a copy.
    DBLookupComboBox1 = new AirportChooser(m_main.ClientDataSet2, TabSheet1);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setGeometry(104, 80, 145, 21);
    Label2->setBuddy(DBLookupComboBox1);

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName("TabSheet2");
    PageControl1->addTab(TabSheet2, "Behaviour");
    Button1 = new QPushButton("Airline/Flag File", TabSheet2);
    Button1->setObjectName("Button1");
    Button1->setGeometry(16, 24, 89, 17);

    TabSheet3 = new QWidget;
    TabSheet3->setObjectName("TabSheet3");
    PageControl1->addTab(TabSheet3, "................");
    PageControl1->setCurrentIndex(0);

    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(187, 266 + 2, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(267, 266 + 2, 75, 25);
    HelpBtn = new QPushButton("&Help", this);
    HelpBtn->setObjectName("HelpBtn");
    HelpBtn->setGeometry(347, 266 + 2, 75, 25);

    // Both buttons go through the main window's guarded(), so their handlers are run inside the
    // program's error report like the window's own handlers.
    connect(OKBtn, &QPushButton::clicked, this,
            [this] { m_main.guarded([this] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this,
            [this] { m_main.guarded([this] { CancelBtnClick(); }); });

    centreOnDesktop(*this);
    // Runs last, once the chooser exists, since it sets the chooser's key.
    FormCreate();
}

void TPagesDlg::FormCreate() {
    // Runs only at construction, so reopening the hidden dialog shows the last choice left in it,
    // not the saved setting.
    DBLookupComboBox1->setKeyValue(m_settings.DefaultAirport);
}

void TPagesDlg::OKBtnClick() {
    // An empty chooser keeps the stored default, so OK with nothing chosen never clears the
    // setting.
    if (!DBLookupComboBox1->text().empty()) {
        m_settings.DefaultAirport = DBLookupComboBox1->keyValue();
    }
    // close() hides the dialog and keeps its controls, so it can be shown again.
    close();
}

void TPagesDlg::CancelBtnClick() {
    // Cancel leaves the setting unchanged, but the controls keep what was typed until the next OK.
    close();
}

} // namespace quillby::gui
