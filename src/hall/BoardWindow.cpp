#include "hall/BoardWindow.h"

#include "data/TableOutput.h"
#include "hall/AirportChooserDialog.h"
#include "hall/BoardPanel.h"
#include "hallview/BoardHeading.h"
#include "platform/Error.h"
#include "platform/FileIo.h"

#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimeZone>
#include <QVBoxLayout>

namespace quillby::hall {

namespace {

constexpr int kHoursAhead = 12;

QString q(const std::string& text) {
    return QString::fromUtf8(text);
}

std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path pathOf(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

} // namespace

// The strip above the boards: the airport, the moment shown and its zone.
class BoardHeader final : public QWidget {
public:
    explicit BoardHeader(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::PointingHandCursor);
        setToolTip("Click to choose the airport");
    }
    void set(QString airport, QString clock, QString zone, Look look) {
        m_airport = std::move(airport);
        m_clock = std::move(clock);
        m_zone = std::move(zone);
        m_look = look;
        update();
    }
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), boardBackground(m_look));
        const qreal h = height();
        QFont font(m_look == Look::SplitFlap ? "DejaVu Sans Mono" : "DejaVu Sans");
        font.setBold(true);
        font.setPixelSize(std::max(8, static_cast<int>(h * 0.42)));
        p.setFont(font);
        const QFontMetricsF metrics(font);
        const qreal margin = h * 0.3;
        const qreal clockWidth = metrics.horizontalAdvance(m_clock) + margin;
        p.setPen(boardText(m_look));
        p.drawText(QRectF(width() - clockWidth - margin, 0, clockWidth, h * 0.7),
                   Qt::AlignRight | Qt::AlignVCenter, m_clock);
        p.drawText(
            QRectF(margin, 0, width() - clockWidth - 3 * margin, h * 0.7),
            Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(m_airport, Qt::ElideRight, width() - clockWidth - 3 * margin));
        font.setBold(false);
        font.setPixelSize(std::max(11, static_cast<int>(h * 0.22)));
        p.setFont(font);
        p.drawText(QRectF(margin, h * 0.68, width() - 2 * margin, h * 0.3),
                   Qt::AlignRight | Qt::AlignVCenter, m_zone);
        p.setPen(QPen(boardText(m_look), 1));
        p.drawLine(QPointF(0, h - 1), QPointF(width(), h - 1));
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (clicked) {
            clicked();
        }
    }

private:
    QString m_airport, m_clock, m_zone;
    Look m_look = Look::SplitFlap;
};

BoardWindow::BoardWindow(BoardOptions options, QWidget* parent)
    : QMainWindow(parent), m_options(std::move(options)), m_clock(m_options.clock),
      m_header(new BoardHeader(this)), m_departures(new BoardPanel(false, this)),
      m_arrivals(new BoardPanel(true, this)), m_panels(new QBoxLayout(QBoxLayout::LeftToRight)),
      m_progress(new QProgressBar(this)), m_status(new QLabel(this)) {
    setWindowTitle("Quillby Hall Board");
    if (!m_options.settingsFile.empty()) {
        try {
            m_settings = hallview::readHallBoardSettings(m_options.settingsFile);
        } catch (const std::exception& e) {
            // Shown once the window is there; the settings are then not written either.
            m_options.settingsFile.clear();
            QTimer::singleShot(0, this, [this, text = q(e.what())] { showError(text); });
        }
    }
    m_gmt = m_settings.gmt;
    m_look = m_settings.plainLook ? Look::Plain : Look::SplitFlap;
    m_airport = q(m_settings.airport);
    if (!m_options.folders.empty()) {
        m_folders = m_options.folders;
    } else {
        for (const std::string& folder : m_settings.trafficFolders) {
            m_folders.push_back(pathOf(q(folder)));
        }
    }

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    m_panels->setSpacing(0);
    m_panels->addWidget(m_departures);
    m_panels->addWidget(m_arrivals);
    layout->addLayout(m_panels, 1);
    setCentralWidget(central);
    m_header->clicked = [this] { chooseAirport(); };
    connect(m_departures, &BoardPanel::lineClicked, this, &BoardWindow::showRotation);
    connect(m_arrivals, &BoardPanel::lineClicked, this, &BoardWindow::showRotation);

    m_progress->setRange(0, 0); // busy: the reader tells no share done
    m_progress->setMaximumWidth(160);
    m_progress->setTextVisible(false);
    m_progress->hide();
    statusBar()->addWidget(m_status, 1);
    statusBar()->addPermanentWidget(m_progress);

    buildMenus();
    m_departures->setLook(m_look);
    m_arrivals->setLook(m_look);

    m_minute.setSingleShot(true);
    connect(&m_minute, &QTimer::timeout, this, [this] {
        refresh();
        restartMinuteTimer();
    });
    m_reloadSoon.setSingleShot(true);
    m_reloadSoon.setInterval(700); // a package being copied changes many files at once
    connect(&m_reloadSoon, &QTimer::timeout, this, &BoardWindow::reload);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { m_reloadSoon.start(); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            [this] { m_reloadSoon.start(); });

    resize(1366, 768);
    relayout();
    refresh();
    restartMinuteTimer();
    reload();
}

BoardWindow::~BoardWindow() {
    ++m_generation; // results still to come are dropped
    for (const QPointer<QThread>& thread : m_threads) {
        if (thread) {
            thread->wait();
            delete thread.data();
        }
    }
}

void BoardWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&Traffic Folders...", this, &BoardWindow::editTrafficFolders);
    file->addAction("&Simulator Folder...", this, &BoardWindow::chooseSimulatorFolder);
    file->addAction("&Reload", QKeySequence(Qt::Key_F5), this, &BoardWindow::reload);
    file->addSeparator();
    file->addAction("&Print...", QKeySequence::Print, this, &BoardWindow::printDialog);
    file->addAction("Export as P&DF...", this, &BoardWindow::exportPdfDialog);
    file->addAction("Export &Departures as CSV...", this, [this] { exportCsvDialog(false); });
    file->addAction("Export &Arrivals as CSV...", this, [this] { exportCsvDialog(true); });
    file->addSeparator();
    file->addAction("&Quit", QKeySequence::Quit, this, &QWidget::close);

    QMenu* airport = menuBar()->addMenu("&Airport");
    airport->addAction("&Choose Airport...", QKeySequence(Qt::CTRL | Qt::Key_L), this,
                       &BoardWindow::chooseAirport);

    QMenu* view = menuBar()->addMenu("&View");
    auto* looks = new QActionGroup(this);
    m_flapAction = view->addAction("&Split-Flap Look", this, [this] { setLook(Look::SplitFlap); });
    m_plainAction = view->addAction("&Plain Table", this, [this] { setLook(Look::Plain); });
    for (QAction* action : {m_flapAction, m_plainAction}) {
        action->setCheckable(true);
        looks->addAction(action);
    }
    (m_look == Look::SplitFlap ? m_flapAction : m_plainAction)->setChecked(true);
    view->addSeparator();
    m_gmtAction =
        view->addAction("&GMT (Z) Instead of Local Time", this, [this](bool on) { setGmt(on); });
    m_gmtAction->setCheckable(true);
    m_gmtAction->setChecked(m_gmt);
    m_gmtAction->setShortcut(QKeySequence(Qt::Key_Z));
    // Full screen is the board alone: the menus are then on the right mouse button.
    view->addAction("&Full Screen", QKeySequence(Qt::Key_F11), this, [this] {
        const bool full = !isFullScreen();
        menuBar()->setVisible(!full);
        statusBar()->setVisible(!full);
        if (full) {
            showFullScreen();
        } else {
            showNormal();
        }
    });
    view->addSeparator();
    m_problemsAction = view->addAction("Reading &Problems...", this, &BoardWindow::showProblems);

    QMenu* clock = menuBar()->addMenu("&Clock");
    clock->addAction("&Computer's Clock", this, [this] {
        m_clock.followComputer();
        refresh();
        restartMinuteTimer();
    });
    clock->addAction("Set &Date and Time...", this, &BoardWindow::setMomentDialog);
    clock->addAction("&Offset from the Computer's Clock...", this, &BoardWindow::setOffsetDialog);
    QMenu* pace = clock->addMenu("&Pace");
    auto* paces = new QActionGroup(this);
    for (const int factor : {1, 2, 4, 10, 30, 60}) {
        QAction* action = pace->addAction(QString("%1x").arg(factor), this, [this, factor] {
            m_clock.setPace(factor);
            refresh();
            restartMinuteTimer();
        });
        action->setCheckable(true);
        action->setChecked(factor == 1);
        paces->addAction(action);
    }
    clock->addSeparator();
    clock->addAction("Flight &Closed After...", this, &BoardWindow::closedAfterDialog);

    // The keys work with the menu bar hidden too.
    for (QAction* menu : menuBar()->actions()) {
        for (QAction* action : menu->menu()->actions()) {
            if (!action->shortcut().isEmpty()) {
                addAction(action);
            }
        }
    }
    centralWidget()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(centralWidget(), &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        QMenu menu(this);
        menu.addActions(menuBar()->actions());
        menu.exec(centralWidget()->mapToGlobal(at));
    });
}

void BoardWindow::reload() {
    const int generation = ++m_generation;
    hallview::BoardSourceRequest request;
    request.folders = m_folders;
    request.simulatorFolder = m_settings.aircraftFolder;
    request.environment = m_options.environment;
    request.airportList = m_options.airportList;
    request.zoneTable = m_options.zoneTable;
    if (m_options.synchronousLoad) {
        apply(hallview::loadBoardSource(request));
        return;
    }
    m_progress->show();
    m_status->setText(QString("Reading %1 traffic folder(s)...").arg(m_folders.size()));
    QThread* thread = QThread::create([this, request, generation] {
        std::shared_ptr<const hallview::BoardSource> source = hallview::loadBoardSource(request);
        QMetaObject::invokeMethod(
            this,
            [this, source, generation] {
                if (generation == m_generation) {
                    apply(source);
                }
            },
            Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, this, [this, thread] {
        m_threads.removeAll(QPointer<QThread>(thread));
        thread->deleteLater();
        if (m_threads.isEmpty()) {
            m_progress->hide();
        }
    });
    m_threads.append(thread);
    thread->start();
}

void BoardWindow::apply(std::shared_ptr<const hallview::BoardSource> source) {
    m_source = std::move(source);
    QString status;
    if (m_source->traffic) {
        const traffic::TrafficReading& reading = m_source->traffic->reading;
        status = QString("%1 set(s), %2 leg occurrences")
                     .arg(reading.summary.sets)
                     .arg(reading.schedule.occurrences().size());
        if (!reading.diagnostics.empty()) {
            status += QString("; %1 reading problem(s): View > Reading Problems")
                          .arg(reading.diagnostics.size());
        }
        if (!m_source->problem.empty()) {
            status += "; " + q(m_source->problem) + ": airlines unknown";
        } else if (m_source->simulator.empty()) {
            status += "; no simulator found, airlines unknown (File > Simulator Folder)";
        }
    } else {
        status = q(m_source->problem);
    }
    m_status->setText(status);
    m_problemsAction->setEnabled(m_source->traffic &&
                                 !m_source->traffic->reading.diagnostics.empty());
    // The airport remembered, else the busiest of the traffic.
    if (m_airport.isEmpty() || m_source->airports.find(m_airport.toStdString()) == nullptr) {
        const auto busiest = m_source->airports.busiest(1);
        if (!busiest.empty() && m_airport.isEmpty()) {
            m_airport = q(busiest.front()->icao);
        }
    }
    watchFiles();
    refresh();
    emit loaded();
}

void BoardWindow::watchFiles() {
    if (!m_watcher.files().isEmpty()) {
        m_watcher.removePaths(m_watcher.files());
    }
    if (!m_watcher.directories().isEmpty()) {
        m_watcher.removePaths(m_watcher.directories());
    }
    if (!m_source || !m_source->traffic) {
        return;
    }
    QStringList paths;
    for (const std::filesystem::path& folder : m_folders) {
        paths << q(pathText(folder));
    }
    const traffic::Schedule& schedule = m_source->traffic->reading.schedule;
    for (const traffic::TrafficSetInfo& set : schedule.sets()) {
        for (const traffic::TextId file : {set.flightPlans, set.aircraft, set.airports}) {
            if (file != traffic::TextId{}) {
                paths << q(std::string(schedule.text(file)));
            }
        }
    }
    paths.removeDuplicates();
    m_watcher.addPaths(paths);
}

hallview::BoardSpan BoardWindow::query(bool arrivals) const {
    hallview::BoardSpan query;
    query.at = m_clock.nowSeconds();
    query.closedAfterMinutes = m_settings.closedAfterMinutes;
    query.hours = kHoursAhead;
    query.arrivals = arrivals;
    return query;
}

void BoardWindow::refresh() {
    const std::string icao = m_airport.toStdString();
    const zones::LocalZone zone = hallview::boardZone(m_source.get(), icao, m_gmt).zone;
    if (m_source) {
        m_departures->setLines(hallview::boardLines(*m_source, icao, query(false), zone));
        m_arrivals->setLines(hallview::boardLines(*m_source, icao, query(true), zone));
    }
    const hallview::BoardHeading heading =
        hallview::boardHeading(m_source.get(), icao, m_gmt, m_clock);
    m_header->set(q(heading.airport), q(heading.clock), q(heading.zone), m_look);
}

QString BoardWindow::airportTitle() const {
    return q(
        hallview::boardHeading(m_source.get(), m_airport.toStdString(), m_gmt, m_clock).airport);
}

QString BoardWindow::clockText() const {
    return q(hallview::boardHeading(m_source.get(), m_airport.toStdString(), m_gmt, m_clock).clock);
}

QString BoardWindow::statusText() const {
    return m_status->text();
}

void BoardWindow::restartMinuteTimer() {
    m_minute.start(
        static_cast<int>(std::min<std::int64_t>(m_clock.msUntilNextMinute() + 5, 60000)));
}

bool BoardWindow::sideBySide() const {
    return m_panels->direction() == QBoxLayout::LeftToRight;
}

void BoardWindow::relayout() {
    m_panels->setDirection(width() >= kSideBySideWidth ? QBoxLayout::LeftToRight
                                                       : QBoxLayout::TopToBottom);
    const int h = height();
    m_departures->setWindowHeight(h);
    m_arrivals->setWindowHeight(h);
    m_header->setFixedHeight(std::clamp(h / 11, 50, 200));
}

void BoardWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    relayout();
}

void BoardWindow::saveSettings() {
    if (m_options.settingsFile.empty()) {
        return;
    }
    m_settings.gmt = m_gmt;
    m_settings.plainLook = m_look == Look::Plain;
    m_settings.airport = m_airport.toStdString();
    try {
        hallview::writeHallBoardSettings(m_options.settingsFile, m_settings);
    } catch (const std::exception& e) {
        m_status->setText(q(e.what()));
    }
}

void BoardWindow::setAirport(const QString& icao) {
    m_airport = icao.trimmed().toUpper();
    saveSettings();
    refresh();
}

void BoardWindow::setGmt(bool gmt) {
    m_gmt = gmt;
    if (m_gmtAction != nullptr) {
        m_gmtAction->setChecked(gmt);
    }
    saveSettings();
    refresh();
}

void BoardWindow::setLook(Look look) {
    m_look = look;
    (look == Look::SplitFlap ? m_flapAction : m_plainAction)->setChecked(true);
    m_departures->setLook(look);
    m_arrivals->setLook(look);
    saveSettings();
    refresh();
}

void BoardWindow::setClosedAfterMinutes(int minutes) {
    m_settings.closedAfterMinutes = std::clamp(minutes, 0, 24 * 60);
    saveSettings();
    refresh();
}

void BoardWindow::setTrafficFolders(const std::vector<std::filesystem::path>& folders) {
    m_folders = folders;
    m_settings.trafficFolders.clear();
    for (const std::filesystem::path& folder : folders) {
        m_settings.trafficFolders.push_back(pathText(folder));
    }
    saveSettings();
    reload();
}

void BoardWindow::setSimulatorFolder(const QString& folder) {
    m_settings.aircraftFolder = folder.toStdString();
    saveSettings();
    reload();
}

std::string BoardWindow::csvText(bool arrivals) const {
    const std::string icao = m_airport.toStdString();
    const hallview::BoardSource empty;
    const hallview::BoardSource& source = m_source ? *m_source : empty;
    const hallview::Board board = hallview::boardOf(source, icao, query(arrivals),
                                                    hallview::boardZone(&source, icao, m_gmt).zone);
    std::string text;
    printTable(TableSelection::whole(board.table), OutputFormat::Csv,
               [&text](std::string_view piece) { text += piece; });
    return text;
}

void BoardWindow::exportCsv(const QString& file, bool arrivals) {
    writeFileAtomically(pathOf(file), csvText(arrivals));
}

void BoardWindow::printBoard(QPagedPaintDevice& device) {
    QPainter p(&device);
    const QRectF page(0, 0, device.width(), device.height());
    const std::string icao = m_airport.toStdString();
    const QString heading = airportTitle() + "   " + clockText();
    bool first = true;
    for (BoardPanel* panel : {m_departures, m_arrivals}) {
        const std::vector<hallview::BoardLine>& lines = panel->lines();
        BoardMetrics m = BoardMetrics::forSize(page.width(), page.width() * 0.9);
        const qreal headingHeight = m.row * 1.6;
        const QRectF area(page.left(), page.top() + headingHeight, page.width(),
                          page.height() - headingHeight);
        const int rows = m.rowsIn(area.height());
        std::size_t start = 0;
        do {
            if (!first) {
                device.newPage();
            }
            first = false;
            p.fillRect(page, Qt::white);
            QFont font("DejaVu Sans");
            font.setBold(true);
            font.setPixelSize(static_cast<int>(m.row * 0.8));
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QRectF(page.left(), page.top(), page.width(), headingHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, heading);
            paintBoard(p, area, m, Look::Plain, panel->arrivals(), lines, start,
                       static_cast<std::size_t>(rows), QString());
            start += static_cast<std::size_t>(rows);
        } while (start < lines.size());
    }
}

void BoardWindow::exportPdf(const QString& file) {
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setResolution(96);
    writer.setTitle(airportTitle());
    writer.setCreator("Quillby Hall Board");
    printBoard(writer);
}

void BoardWindow::showError(const QString& text) {
    QMessageBox::warning(this, "Quillby Hall Board", text);
}

void BoardWindow::chooseAirport() {
    if (!m_source) {
        return;
    }
    AirportChooserDialog dialog(m_source->airports, this);
    if (dialog.exec() == QDialog::Accepted && !dialog.chosenCode().isEmpty()) {
        setAirport(dialog.chosenCode());
    }
}

void BoardWindow::editTrafficFolders() {
    QDialog dialog(this);
    dialog.setWindowTitle("Traffic Folders");
    auto* list = new QListWidget(&dialog);
    for (const std::filesystem::path& folder : m_folders) {
        list->addItem(q(pathText(folder)));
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
    connect(add, &QPushButton::clicked, &dialog, [&dialog, list] {
        const QString folder = QFileDialog::getExistingDirectory(&dialog, "Add Traffic Folder");
        if (!folder.isEmpty()) {
            list->addItem(folder);
        }
    });
    connect(remove, &QPushButton::clicked, &dialog, [list] { delete list->currentItem(); });
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.resize(560, 320);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    std::vector<std::filesystem::path> folders;
    for (int i = 0; i < list->count(); ++i) {
        folders.push_back(pathOf(list->item(i)->text()));
    }
    setTrafficFolders(folders);
}

void BoardWindow::chooseSimulatorFolder() {
    QMessageBox box(QMessageBox::Question, "Simulator Folder",
                    "The airlines come from the aircraft.cfg files of the simulator's aircraft "
                    "folders. Choose the simulator's folder, or find it through Wine.",
                    QMessageBox::NoButton, this);
    QPushButton* choose = box.addButton("&Choose Folder...", QMessageBox::AcceptRole);
    QPushButton* wine = box.addButton("Find Through &Wine", QMessageBox::ActionRole);
    box.addButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == wine) {
        setSimulatorFolder(QString());
    } else if (box.clickedButton() == choose) {
        const QString folder = QFileDialog::getExistingDirectory(this, "Simulator Folder",
                                                                 q(m_settings.aircraftFolder));
        if (!folder.isEmpty()) {
            setSimulatorFolder(folder);
        }
    }
}

void BoardWindow::setMomentDialog() {
    // Asked on the board's own clock, the airport's local time or GMT, as `traffic board --at`.
    const hallview::ShownZone zone =
        hallview::boardZone(m_source.get(), m_airport.toStdString(), m_gmt);
    const zones::CivilTime now = zone.zone.localTime(m_clock.nowSeconds());
    QDialog dialog(this);
    dialog.setWindowTitle("Set Date and Time");
    auto* edit = new QDateTimeEdit(&dialog);
    edit->setTimeSpec(Qt::UTC); // the fields as written, without the computer's zone
    edit->setDisplayFormat("yyyy-MM-dd HH:mm");
    edit->setDateTime(
        QDateTime(QDate(now.year, now.month, now.day), QTime(now.hour, now.minute), Qt::UTC));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(
        QString("The moment shown (%1):").arg(zone.known() ? q(zone.zone.name()) : QString("GMT")),
        edit);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QString problem = setMomentOnBoardClock(edit->date(), edit->time());
    if (!problem.isEmpty()) {
        showError(problem);
    }
}

QString BoardWindow::setMomentOnBoardClock(QDate date, QTime time) {
    const zones::LocalZone zone =
        hallview::boardZone(m_source.get(), m_airport.toStdString(), m_gmt).zone;
    const auto moment =
        zone.moment(date.year(), date.month(), date.day(), time.hour(), time.minute());
    if (!moment) {
        return QString("The time %1 %2 does not occur in %3: the clocks go forward over it")
            .arg(date.toString("yyyy-MM-dd"), time.toString("HH:mm"), q(zone.name()));
    }
    m_clock.setMoment(*moment * 1000);
    refresh();
    restartMinuteTimer();
    return {};
}

void BoardWindow::setOffsetDialog() {
    bool ok = false;
    const int minutes = QInputDialog::getInt(
        this, "Offset from the Computer's Clock",
        "Minutes the moment shown lies ahead of the computer's clock (negative: behind):",
        static_cast<int>(m_clock.offsetMs() / 60000), -7 * 24 * 60, 7 * 24 * 60, 1, &ok);
    if (ok) {
        m_clock.setOffset(std::int64_t{minutes} * 60000);
        refresh();
        restartMinuteTimer();
    }
}

void BoardWindow::closedAfterDialog() {
    bool ok = false;
    const int minutes = QInputDialog::getInt(this, "Flight Closed After",
                                             "Minutes a flight stays on the board after its time:",
                                             m_settings.closedAfterMinutes, 0, 24 * 60, 1, &ok);
    if (ok) {
        setClosedAfterMinutes(minutes);
    }
}

void BoardWindow::showProblems() {
    if (!m_source || !m_source->traffic) {
        return;
    }
    QDialog dialog(this);
    dialog.setWindowTitle("Reading Problems");
    auto* text = new QPlainTextEdit(&dialog);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QString all;
    for (const traffic::Diagnostic& diagnostic : m_source->traffic->reading.diagnostics) {
        all += q(diagnostic.text()) + (diagnostic.skipped ? "  (line skipped)\n" : "\n");
    }
    text->setPlainText(all);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.resize(900, 400);
    dialog.exec();
}

void BoardWindow::exportCsvDialog(bool arrivals) {
    const QString file = QFileDialog::getSaveFileName(
        this, arrivals ? "Export Arrivals as CSV" : "Export Departures as CSV",
        QString("%1-%2.csv").arg(m_airport, arrivals ? "arrivals" : "departures"),
        "CSV files (*.csv)");
    if (file.isEmpty()) {
        return;
    }
    try {
        exportCsv(file, arrivals);
    } catch (const std::exception& e) {
        showError(q(e.what()));
    }
}

void BoardWindow::exportPdfDialog() {
    const QString file = QFileDialog::getSaveFileName(
        this, "Export as PDF", QString("%1-board.pdf").arg(m_airport), "PDF files (*.pdf)");
    if (!file.isEmpty()) {
        exportPdf(file);
    }
}

void BoardWindow::printDialog() {
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        printBoard(printer);
    }
}

std::unique_ptr<QDialog> BoardWindow::rotationDialog(std::uint32_t occurrence) {
    auto dialog = std::make_unique<QDialog>(this);
    const std::vector<hallview::RotationLeg> legs =
        m_source ? hallview::rotationOf(*m_source, occurrence)
                 : std::vector<hallview::RotationLeg>();
    QString registration;
    if (m_source && m_source->traffic) {
        const traffic::Schedule& schedule = m_source->traffic->reading.schedule;
        registration = q(std::string(
            schedule.text(schedule.planOf(schedule.occurrences()[occurrence]).registration)));
    }
    dialog->setWindowTitle("Rotation of " + registration);
    auto* table = new QTableWidget(static_cast<int>(legs.size()), 7, dialog.get());
    table->setObjectName("rotation");
    table->setHorizontalHeaderLabels(
        {"Days (GMT)", "Departs", "From", "To", "Arrives", "Flight", "Remarks"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    int current = -1;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const hallview::RotationLeg& leg = legs[i];
        const QString texts[] = {q(leg.days),    q(leg.departure), q(leg.from),   q(leg.to),
                                 q(leg.arrival), q(leg.flight),    q(leg.remarks)};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (leg.occurrence == occurrence) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            table->setItem(static_cast<int>(i), c, item);
        }
        if (leg.occurrence == occurrence) {
            current = static_cast<int>(i);
        }
    }
    table->resizeColumnsToContents();
    if (current >= 0) {
        table->selectRow(current);
    }
    QString where;
    if (current >= 0 && !legs.empty()) {
        const auto& before =
            legs[static_cast<std::size_t>(current + static_cast<int>(legs.size()) - 1) %
                 legs.size()];
        const auto& after = legs[static_cast<std::size_t>(current + 1) % legs.size()];
        where = QString("Before this flight: %1 from %2.  Next: %3 to %4.")
                    .arg(q(before.flight), q(before.from), q(after.flight), q(after.to));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog.get());
    auto* layout = new QVBoxLayout(dialog.get());
    layout->addWidget(new QLabel(where, dialog.get()));
    layout->addWidget(table);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    dialog->resize(640, 400);
    return dialog;
}

void BoardWindow::showRotation(std::uint32_t occurrence) {
    rotationDialog(occurrence)->exec();
}

} // namespace quillby::hall
