/*
 * Builds and runs the main window. Its controls, menu and status bar are laid out at fixed
 * positions in code, and each Qt signal goes through guarded() to a handler named after its
 * control. The start-up sequence runs in the constructor; the first show fills the clock, the time
 * zone panels and the airport choice. Choosing a direction or an airport filters the flight table,
 * whose view FlightGridModel shows in the grid. Imports run on this thread with m_busy set, and
 * closing is refused while one runs.
 */
#include "gui/TForm1.h"

#include "about/VersionInfo.h"
#include "app/SimulatorDiscovery.h"
#include "data/Schemas.h"
#include "data/TableFileNames.h"
#include "gui/AirportChooser.h"
#include "gui/FlightGridModel.h"
#include "gui/GuiText.h"
#include "gui/ProgressBar.h"
#include "gui/ProgressBarSink.h"
#include "gui/TPagesDlg.h"
#include "gui/TVersionAwareAbout.h"
#include "gui/VclFont.h"
#include "import/AircraftConfigReader.h"
#include "import/ConvertAircraft.h"
#include "import/ConvertFlightPlans.h"
#include "import/ShiftTime.h"
#include "view/BoardColumns.h"
#include "view/FlightTableLoad.h"
#include "view/StatusTexts.h"
#include "view/TimetableQuery.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace quillby::gui {

namespace {

// The client area's design size in pixels; layoutToWindowSize never lets the grid shrink below it.
constexpr int kClientWidth = 691;
constexpr int kClientHeight = 432; // above the status bar
constexpr int kStatusBarHeight = 21;

// Marks the window busy while an import runs, also when it stops with an error.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyScope() { m_busy = false; }

private:
    bool& m_busy;
};

// The wait cursor over the program's windows while a long command runs, also when it stops
// with an error.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Not copyable: a copy would restore the override cursor twice.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Told before Convert > Aircraft when there is no simulator folder to read the aircraft's
// airlines from: the import would give every aircraft an empty airline, and every board an
// empty AIRLINE column.
const char* const kNoSimulatorQuestion =
    "The Flight Simulator 2002 folder was not found, so no airline can be found for any "
    "aircraft: every aircraft will be converted with an empty airline.\n\n"
    "Convert the aircraft anyway?";

} // namespace

TForm1::TForm1(GuiServices services, QWidget* parent)
    : QMainWindow(parent), m_services(std::move(services)) {
    setObjectName("Form1");
    setWindowTitle("Quillby for FS2002");
    setFont(vclFont(13));
    buildControls();
    buildMenu();
    buildStatusBar();
    // The height adds the status bar and the menu bar to the client area, so the client itself is
    // kClientHeight pixels high.
    resize(kClientWidth, kClientHeight + kStatusBarHeight + menuBar()->sizeHint().height());
    move(250, 120);

    // Every 1000 ms Timer1Timer refreshes the date and time label.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1Timer(); }); });
    Timer1->start();

    // The start-up runs after every control exists, because it fills ClientDataSet2, which the
    // airport chooser already reads.
    guarded([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

std::filesystem::path TForm1::inWorkingFolder(std::string_view name) const {
    return m_services.workingFolder / name;
}

void TForm1::buildControls() {
    m_client = new QWidget(this);
    m_client->setObjectName("Form1Client");
    setCentralWidget(m_client);
    // The filter catches the client area's resizes for layoutToWindowSize.
    m_client->installEventFilter(this);

    RadioGroup1 = new QGroupBox(" TimeTable ", m_client);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setGeometry(16, 0, 169, 57);
    auto* items = new QVBoxLayout(RadioGroup1);
    items->setContentsMargins(8, 2, 8, 2);
    items->setSpacing(0);
    RadioGroup1Items = new QButtonGroup(RadioGroup1);
    RadioGroup1Items->setExclusive(true);
    // Ids 0 and 1 are Departure and Arrival; radioItemIndex returns the id, which
    // RunTimetableQuery passes on.
    int id = 0;
    for (const char* caption : {"Departure", "Arrival"}) {
        auto* button = new QRadioButton(caption, RadioGroup1);
        button->setObjectName(QString("RadioGroup1Item%1").arg(id));
        items->addWidget(button);
        RadioGroup1Items->addButton(button, id++);
    }
    // Raised whenever the chosen item changes, by the user or by the program.
    connect(RadioGroup1Items, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) {
            guarded([this] { RadioGroup1Click(); });
        }
    });

    StaticText1 = new QLabel("AIRPORT", m_client);
    StaticText1->setObjectName("StaticText1");
    StaticText1->setGeometry(192, 8, 64, 20);

    Button1 = new QPushButton("Link to FS", m_client);
    Button1->setObjectName("Button1");
    Button1->setGeometry(192, 32, 73, 25);
    // Link to FS stays disabled, and no handler is connected to it.
    Button1->setEnabled(false);

    // Lists the airports of ClientDataSet2; each pick by the user runs a new timetable query.
    DBLookupComboBox1 = new AirportChooser(ClientDataSet2, m_client);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setGeometry(280, 0, 161, 24);
    connect(DBLookupComboBox1, &AirportChooser::chosen, this,
            [this] { guarded([this] { DBLookupComboBox1Click(); }); });

    ProgressBar1 = new ProgressBar(m_client);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(280, 40, 161, 17);
    // 0 to 100 until an import sets its own range through ProgressBarSink.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    StaticText2 = new QLabel("DATETIME", m_client);
    StaticText2->setObjectName("StaticText2");
    StaticText2->setGeometry(448, 0, 169, 20);
    StaticText2->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    Bevel1 = new QFrame(m_client);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setGeometry(0, 64, 689, 2);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Raised);

    DBGrid1 = new QTableView(m_client);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setGeometry(0, 72, 689, 354);
    m_gridModel = new FlightGridModel(ClientDataSet1, this);
    DBGrid1->setModel(m_gridModel);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setWordWrap(false);
    // A cell cuts its text at its edge, without an ellipsis.
    DBGrid1->setTextElideMode(Qt::ElideNone);
    DBGrid1->horizontalHeader()->setFont(font());
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    // Rows of one height: a board of a million rows scrolls without measuring them.
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    DBGrid1->verticalHeader()->hide();
    setColumnWidths();

    // Tab order as the window's controls are listed.
    setTabOrder(RadioGroup1Items->button(0), Button1);
    setTabOrder(Button1, DBGrid1);
    setTabOrder(DBGrid1, DBLookupComboBox1);
    DBLookupComboBox1->setFocus();
}

void TForm1::setColumnWidths() {
    // The widths come from a fresh flight table schema rather than ClientDataSet1, so they do not
    // depend on what is loaded.
    const Table schema = makeFlightTable();
    const QFontMetrics metrics(font());
    // A field's default width: its size in digits of the window's font, or its title's width
    // when that is wider, and a small margin.
    const int digit = metrics.horizontalAdvance('0');
    for (std::size_t c = 0; c < kBoardColumns.size(); ++c) {
        const BoardColumn& column = kBoardColumns[c];
        int width = column.width;
        // A width of 0 in kBoardColumns asks for a computed one. Example: a field of size 4, a
        // 7-pixel digit and a 40-pixel title give max(28, 40) + 4 = 44.
        if (width == 0) {
            const auto size =
                static_cast<int>(schema.fields()[schema.fieldIndex(column.field)].size);
            const QString title = QString::fromUtf8(column.title);
            width = std::max(size * digit, metrics.horizontalAdvance(title)) + 4;
        }
        DBGrid1->setColumnWidth(static_cast<int>(c), width);
    }
}

void TForm1::buildMenu() {
    // A null handler leaves the item without any action, as with Print TimeTable.
    const auto action = [this](QMenu* menu, const char* name, const char* caption,
                               void (TForm1::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        if (handler != nullptr) {
            connect(a, &QAction::triggered, this,
                    [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
        }
        return a;
    };
    const auto menu = [this](const char* name, const char* caption) {
        QMenu* m = menuBar()->addMenu(caption);
        m->setObjectName(name);
        return m;
    };
    File1 = menu("File1", "File");
    LoadFlighPlans1 =
        action(File1, "LoadFlighPlans1", "Load  FlighPlans", &TForm1::LoadFlighPlans1Click);
    PrintTimeTable1 = action(File1, "PrintTimeTable1", "Print TimeTable", nullptr);
    File1->addSeparator()->setObjectName("N1");
    Exit1 = action(File1, "Exit1", "Exit", &TForm1::Exit1Click);
    Convert1 = menu("Convert1", "Convert");
    FlightPlan1 = action(Convert1, "FlightPlan1", "FlightPlan", &TForm1::FlightPlan1Click);
    Aircraft1 = action(Convert1, "Aircraft1", "Aircraft", &TForm1::Aircraft1Click);
    Options1 = menu("Options1", "Options");
    General1 = action(Options1, "General1", "General", &TForm1::General1Click);
    Help1 = menu("Help1", "Help");
    About1 = action(Help1, "About1", "About", &TForm1::About1Click);
}

void TForm1::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    bar->setFixedHeight(kStatusBarHeight);
    // FormShow fills panels 0 and 1 with the GMT offset and the daylight saving text.
    const char* texts[] = {"GMT:", "DSF:", ""};
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(texts[i], bar);
        StatusPanels[i]->setObjectName(QString("StatusPanel%1").arg(i));
        // 50 pixels, or as wide as the text where the system's font is wider.
        StatusPanels[i]->setMinimumWidth(50);
        StatusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(StatusPanels[i]);
    }
    StatusPanels[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize) {
        layoutToWindowSize();
    }
    // The event goes on to the base filter, so the client area still handles its resize.
    return QMainWindow::eventFilter(watched, event);
}

// The grid and the line above it follow the window when the user makes it larger.
void TForm1::layoutToWindowSize() {
    // The size is clamped to the design size, so a smaller window clips the grid instead of
    // shrinking it. The grid starts at y 72 and keeps 6 pixels below it. Example: an 800 by 500
    // client gives a grid of 798 by 422.
    const int width = std::max(m_client->width(), kClientWidth) - 2;
    const int height = std::max(m_client->height(), kClientHeight) - 72 - 6;
    DBGrid1->setGeometry(0, 72, width, height);
    Bevel1->setGeometry(0, 64, width, 2);
}

int TForm1::radioItemIndex() const {
    // -1 when no button is checked.
    return RadioGroup1Items->checkedId();
}

void TForm1::setRadioItemIndex(int index) {
    // An index without a button leaves the choice as it is; checking a button that was not checked
    // raises RadioGroup1Click through idToggled.
    if (QAbstractButton* button = RadioGroup1Items->button(index)) {
        button->setChecked(true);
    }
}

// The start-up sequence: splash window, simulator, airport list, settings.
void TForm1::FormCreate() {
    std::unique_ptr<StartupSplash> splash = m_services.makeSplash();
    const StartupInputs in{*m_services.registry,
                           *m_services.search,
                           *splash,
                           *m_services.pauser,
                           inWorkingFolder(kAirportTableFile),
                           [this] { return m_services.settings.readDefaultAirport(); }};
    // These are the members later handlers use: FSPath and AircraftFolderList for the imports,
    // ClientDataSet2 for the chooser, and DefaultAirport for FormShow and FormClose.
    StartupState state{FSPath, AircraftFolderList, ClientDataSet2, m_settings.DefaultAirport};
    try {
        runStartupSequence(in, state);
    } catch (...) {
        // The splash window stays on top of every window: after a failed start-up it goes
        // before the error is shown, so the message and the main window are not hidden by it.
        splash->destroy();
        // The error is rethrown so that the caller reports it.
        throw;
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only a show the program asks for runs FormShow, not one sent by the window system, such as
    // restoring a minimised window.
    if (!event->spontaneous()) {
        guarded([this] { FormShow(); });
    }
}

void TForm1::FormShow() {
    setRadioItemIndex(0);
    // The clock text is in the locale's encoding, not Windows-1252, hence fromLocaleText.
    StaticText2->setText(fromLocaleText(clockText(m_services.clock->now())));
    StatusPanels[0]->setText(QString::fromStdString(gmtText(m_services.timeZone.timezone)));
    StatusPanels[1]->setText(QString::fromStdString(dstText(m_services.timeZone.daylight)));
    // Setting the key value raises no chosen(), so no query runs for it here.
    DBLookupComboBox1->setKeyValue(m_settings.DefaultAirport);
}

void TForm1::Timer1Timer() {
    StaticText2->setText(fromLocaleText(clockText(m_services.clock->now())));
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (m_busy) {
        // An import is under way in this window's handler; the window closes after it.
        event->ignore();
        return;
    }
    // The default airport is written only when the close goes ahead.
    guarded([this] { FormClose(); });
    QMainWindow::closeEvent(event);
}

void TForm1::FormClose() {
    m_services.settings.writeDefaultAirport(m_settings.DefaultAirport);
}

void TForm1::Exit1Click() {
    // Both tables are closed before the window closes; closing then runs FormClose, which saves
    // the default airport.
    ClientDataSet1.close();
    ClientDataSet2.close();
    close();
}

void TForm1::RadioGroup1Click() {
    RunTimetableQuery();
}

void TForm1::DBLookupComboBox1Click() {
    RunTimetableQuery();
}

void TForm1::RunTimetableQuery() {
    // The weekday is read from the clock at each query, so the board follows the current day.
    const std::string weekday = weekdayDigit(m_services.clock->now());
    const TimetableQuery query = buildTimetableQuery(
        {DBLookupComboBox1->text(), DBLookupComboBox1->keyValue()}, radioItemIndex(), weekday);
    // The callback receives the query's direction and hides whichever of columns 2 to 5
    // columnShown rules out for it.
    applyTimetableQuery(query, ClientDataSet1, [this](Direction direction) {
        for (std::size_t c = 2; c <= 5; ++c) {
            DBGrid1->setColumnHidden(static_cast<int>(c), !columnShown(c, direction));
        }
    });
}

void TForm1::LoadFlighPlans1Click() {
    const WaitCursor wait;
    loadFlightTable(ClientDataSet1, inWorkingFolder(kFlightTableLoadFile));
}

std::optional<std::filesystem::path> TForm1::openDialog1() {
    // The caller sets OpenDialog1Filter just before this, so the dialog shows that import's
    // filter.
    return m_services.chooseFile(this, OpenDialog1Filter);
}

void TForm1::FlightPlan1Click() {
    // m_busy stays set until this method ends, so closeEvent refuses to close while the import
    // runs.
    BusyScope busy(m_busy);
    const FlightPlanFiles files{inWorkingFolder(kAircraftTableFile),
                                inWorkingFolder(kFlightTableFile)};
    // A null pointer when the airport table is not open.
    const Table* airports = ClientDataSet2.isOpen() ? &ClientDataSet2.table() : nullptr;
    // The local time zone offset, computed from the timezone and daylight values read at start-up,
    // goes to the conversion.
    const int offset = zoneOffset(m_services.timeZone.timezone, m_services.timeZone.daylight);
    // The sink is made after BusyScope, so it is destroyed first and puts the last position on the
    // bar while m_busy is still set.
    ProgressBarSink progress(*ProgressBar1);
    convertFlightPlans(
        files, airports, offset,
        [this] {
            OpenDialog1Filter = kFlightPlanFileFilter;
            return openDialog1();
        },
        progress);
}

bool TForm1::simulatorFound() const {
    return hasAircraftFolder(FSPath, *m_services.search);
}

void TForm1::Aircraft1Click() {
    // With no simulator folder the user is asked first, and answering No returns before anything
    // is converted.
    if (!simulatorFound() && !m_services.askToGoOn(this, kNoSimulatorQuestion)) {
        return;
    }
    BusyScope busy(m_busy);
    AircraftConfigReader airlines(FSPath, AircraftFolderList, m_services.hostPaths);
    ProgressBarSink progress(*ProgressBar1);
    const bool converted = convertAircraft(
                               [this](std::string_view filter) {
                                   OpenDialog1Filter = filter;
                                   return openDialog1();
                               },
                               airlines, progress, inWorkingFolder(kAircraftTableFile))
                               .has_value();
    // A table whose airlines are missing for a reason the user can mend is not a silent success.
    if (const std::size_t skipped = countFoldersLeftOut(FSPath, *m_services.search);
        converted && skipped > 0) {
        m_services.reportError(
            this, QString::fromStdString(foldersLeftOutText(skipped) +
                                         ": the airlines of its aircraft are not in the table."));
    }
}

void TForm1::General1Click() {
    // The options dialog is not owned here; setOptionsDialog sets it, and while it is null the
    // item does nothing.
    if (PagesDlg != nullptr) {
        // show, raise and activateWindow bring an open dialog, whether hidden or covered, to the
        // front without making it modal.
        PagesDlg->show();
        PagesDlg->raise();
        PagesDlg->activateWindow();
    }
}

void TForm1::About1Click() {
    // The About box shows the program's own version information and goes through showModal, so
    // tests can replace the dialog loop.
    TVersionAwareAbout box(&ownVersionInfo(), this);
    m_services.showModal(box);
}

} // namespace quillby::gui
