/*
 * Builds the main window, which holds a header above the departures and arrivals panels, and keeps
 * them in step with the board source, the board clock and the saved settings. The traffic is read
 * by a background loader, or at once when the options ask for a synchronous load. The loader's
 * early table stage supplies names and zones, its final result goes through apply, and
 * file-watcher events schedule a later reload. Most changes end in refresh, which rebuilds both
 * panels' lines, the heading, the window title, the panel messages and the pace check marks.
 * relayout sizes the header and sets the panels side by side or stacked, from the widest content.
 * The settings are written after each change unless the settings file could not be read at start.
 */
#include "hall/BoardWindow.h"

#include "app/FlightGearFinder.h"
#include "hall/AirportChooserDialog.h"
#include "hall/BoardDialogs.h"
#include "hall/BoardHeader.h"
#include "hall/BoardPanel.h"
#include "hall/BoardPrinting.h"
#include "hall/RotationDialog.h"
#include "hall/Utf8Text.h"
#include "hallview/BoardHeading.h"
#include "platform/FileIo.h"
#include "traffic/Diagnostic.h"

#include <system_error>

#include <QActionGroup>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace quillby::hall {

namespace {

// Each board query looks this many hours ahead of the board clock.
constexpr int kHoursAhead = 12;
constexpr const char* kProgramTitle = "Quillby Hall Board";

} // namespace

QRect fitOnScreen(QRect wanted, QRect available) {
    const QSize size = wanted.size().boundedTo(available.size());
    // The size is first cut to the free area, then the position is clamped so the whole rectangle
    // lies inside it. For example, 1366 px wide at x = 1800 on a free area from 0 to 1919 moves to
    // x = 554.
    const int x = std::clamp(wanted.x(), available.left(), available.right() + 1 - size.width());
    const int y = std::clamp(wanted.y(), available.top(), available.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

BoardWindow::BoardWindow(BoardOptions options, QWidget* parent)
    : QMainWindow(parent), m_options(std::move(options)), m_clock(m_options.clock),
      m_header(new BoardHeader(this)), m_departures(new BoardPanel(false, this)),
      m_arrivals(new BoardPanel(true, this)), m_panels(new QBoxLayout(QBoxLayout::LeftToRight)),
      m_progress(new QProgressBar(this)), m_status(new QLabel(this)) {
    setWindowTitle(kProgramTitle);
    if (!m_options.settingsFile.empty()) {
        try {
            m_settings = hallview::readHallBoardSettings(m_options.settingsFile);
        } catch (const std::exception& e) {
            // Shown once the window is there; the settings are then not written either.
            m_options.settingsFile.clear();
            QTimer::singleShot(0, this, [this, text = fromUtf8(e.what())] { showError(text); });
        }
    }
    m_gmt = m_settings.gmt;
    m_look = m_settings.plainLook ? Look::Plain : Look::SplitFlap;
    m_airport = fromUtf8(m_settings.airport);
    // The command line's airport and look are for this run: the settings keep theirs until the
    // user changes something in the window.
    if (!m_options.airport.isEmpty()) {
        // Normalized in the same way as setAirport: trimmed and in capitals.
        m_airport = m_options.airport.trimmed().toUpper();
    }
    if (m_options.look) {
        m_look = *m_options.look;
    }
    // Folders given on the command line take the place of the saved ones for this run.
    if (!m_options.folders.empty()) {
        m_folders = m_options.folders;
    } else {
        for (const std::string& folder : m_settings.trafficFolders) {
            m_folders.push_back(pathOf(fromUtf8(folder)));
        }
    }

    // Candidate folders are looked up only when none is chosen; showMessages and
    // editTrafficFolders offer them.
    if (m_folders.empty()) {
        m_offeredFolders = hallview::simulatorTrafficFolders(
            m_settings.aircraftFolder.empty() ? std::nullopt
                                              : std::optional(m_settings.aircraftFolder),
            m_options.environment);
        m_flightGearTraffic = findFlightGearTraffic(m_options.environment);
        if (m_flightGearTraffic) {
            // The FlightGear folder is also kept apart in m_flightGearTraffic, so the start
            // message names it on its own.
            m_offeredFolders.push_back(*m_flightGearTraffic);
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
    // A click on the header opens the airport chooser.
    m_header->clicked = guarded([this] { chooseAirport(); });
    connect(m_departures, &BoardPanel::lineClicked, this, guarded(&BoardWindow::showRotation));
    connect(m_arrivals, &BoardPanel::lineClicked, this, guarded(&BoardWindow::showRotation));
    for (BoardPanel* panel : {m_departures, m_arrivals}) {
        // Both panels start with the saved page cap.
        panel->setMostPages(m_settings.pages);
        // The sentence of the first start offers the folders.
        connect(panel, &BoardPanel::messageClicked, this, guarded([this] {
                    if (m_folders.empty()) {
                        editTrafficFolders();
                    }
                }));
    }

    m_progress->setRange(0, 0); // busy: the reader tells no share done
    m_progress->setMaximumWidth(160);
    m_progress->setTextVisible(false);
    m_progress->hide();
    statusBar()->addWidget(m_status, 1);
    statusBar()->addPermanentWidget(m_progress);

    buildMenus();
    m_departures->setLook(m_look);
    m_arrivals->setLook(m_look);

    // Single-shot and started again after each firing, so each firing is timed from the board
    // clock's next minute, whatever its pace.
    m_minute.setSingleShot(true);
    connect(&m_minute, &QTimer::timeout, this, guarded([this] {
        refresh();
        restartMinuteTimer();
    }));
    // The time since start that filesChanged passes to m_changes.
    m_sinceStart.start();
    m_reloadSoon.setSingleShot(true);
    connect(&m_reloadSoon, &QTimer::timeout, this, guarded(&BoardWindow::reload));
    // Table data is taken only while no traffic has been loaded; once a full board exists, it
    // stays until the next complete load arrives.
    connect(&m_load, &BackgroundLoad::tablesRead, this,
            guarded([this](BackgroundLoad::Source tables) {
                // Names and zones while the traffic is read; a board read before stays until
                // then.
                if (!m_source || !m_source->traffic) {
                    m_source = std::move(tables);
                    refresh();
                }
            }));
    connect(&m_load, &BackgroundLoad::loaded, this, guarded([this](BackgroundLoad::Source source) {
        m_progress->hide();
        apply(std::move(source));
    }));
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this,
            guarded(&BoardWindow::filesChanged));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            guarded(&BoardWindow::filesChanged));

    // As it was left, else 1366 x 768 amid the screen; within the screen's free area either way
    // (a second screen unplugged since, a small screen).
    QRect wanted(0, 0, 1366, 768);
    // The primary screen is used unless the saved geometry's centre lies on another screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (m_settings.windowWidth > 0 && m_settings.windowHeight > 0) {
        wanted = QRect(m_settings.windowX, m_settings.windowY, m_settings.windowWidth,
                       m_settings.windowHeight);
        // If no screen holds the saved centre, for example because a monitor was unplugged, the
        // primary screen is kept.
        if (const QScreen* at = QGuiApplication::screenAt(wanted.center())) {
            screen = at;
        }
    } else if (screen != nullptr) {
        wanted.moveCenter(screen->availableGeometry().center());
    }
    const QRect placed =
        screen != nullptr ? fitOnScreen(wanted, screen->availableGeometry()) : wanted;
    resize(placed.size());
    move(placed.topLeft());
    // The first refresh runs with no source, so the panels show only messages until the reader
    // delivers.
    relayout();
    refresh();
    restartMinuteTimer();
    reload();
}

void BoardWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&Traffic Folders...", this, guarded(&BoardWindow::editTrafficFolders));
    file->addAction("&Simulator Folder...", this, guarded(&BoardWindow::chooseSimulatorFolder));
    file->addAction("&Reload", QKeySequence(Qt::Key_F5), this, guarded(&BoardWindow::reload));
    file->addSeparator();
    file->addAction("&Print...", QKeySequence::Print, this, guarded(&BoardWindow::printDialog));
    file->addAction("&Export as PDF...", this, guarded(&BoardWindow::exportPdfDialog));
    file->addAction("Export &Departures as CSV...", this,
                    guarded([this] { exportCsvDialog(false); }));
    file->addAction("Export &Arrivals as CSV...", this, guarded([this] { exportCsvDialog(true); }));
    file->addSeparator();
    // Quit goes through close, so closeEvent still records the window's geometry.
    file->addAction("&Quit", QKeySequence::Quit, this, &QWidget::close);

    QMenu* airport = menuBar()->addMenu("&Airport");
    airport->addAction("&Choose Airport...", QKeySequence(Qt::CTRL | Qt::Key_L), this,
                       guarded(&BoardWindow::chooseAirport));

    QMenu* view = menuBar()->addMenu("&View");
    // The group makes the two looks exclusive: checking one unchecks the other.
    auto* looks = new QActionGroup(this);
    m_flapAction = view->addAction("&Split-Flap Look", QKeySequence(Qt::CTRL | Qt::Key_1), this,
                                   guarded([this] { setLook(Look::SplitFlap); }));
    m_plainAction = view->addAction("&Plain Table", QKeySequence(Qt::CTRL | Qt::Key_2), this,
                                    guarded([this] { setLook(Look::Plain); }));
    for (QAction* action : {m_flapAction, m_plainAction}) {
        action->setCheckable(true);
        looks->addAction(action);
    }
    (m_look == Look::SplitFlap ? m_flapAction : m_plainAction)->setChecked(true);
    m_remarksAction =
        view->addAction("Re&marks", this, guarded([this](bool on) { setRemarks(on); }));
    m_remarksAction->setCheckable(true);
    m_remarksAction->setChecked(m_settings.remarks);
    view->addSeparator();
    m_gmtAction = view->addAction("&GMT (Z) Instead of Local Time", this,
                                  guarded([this](bool on) { setGmt(on); }));
    m_gmtAction->setCheckable(true);
    m_gmtAction->setChecked(m_gmt);
    m_gmtAction->setShortcut(QKeySequence(Qt::Key_Z));
    view->addAction("&Full Screen", QKeySequence(Qt::Key_F11), this,
                    guarded([this] { fullScreenByUser(!isFullScreen()); }));
    view->addAction("&Number of Pages...", this, guarded([this] {
                        // askMostPages gives nothing on cancel, and then the cap is left
                        // unchanged.
                        if (const auto pages = askMostPages(this, m_settings.pages)) {
                            setMostPages(*pages);
                        }
                    }));
    view->addSeparator();
    m_problemsAction =
        view->addAction("&Reading Problems...", this, guarded(&BoardWindow::showProblems));

    QMenu* clock = menuBar()->addMenu("&Clock");
    clock->addAction("&Computer's Clock", this, guarded([this] {
                         // The clock returns to the computer's time, then clockChanged shows the
                         // first page and re-arms the minute timer.
                         m_clock.followComputer();
                         clockChanged();
                     }));
    clock->addAction("Set &Date and Time...", this, guarded(&BoardWindow::setMomentDialog));
    clock->addAction("&Offset from the Computer's Clock...", this,
                     guarded(&BoardWindow::setOffsetDialog));
    QMenu* pace = clock->addMenu("&Pace");
    auto* paces = new QActionGroup(this);
    // A pace set otherwise than by this menu may be none of its factors: then none is checked.
    paces->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // Each factor gets a checkable item in the pace menu.
    for (const int factor : {1, 2, 4, 10, 30, 60}) {
        QAction* action = pace->addAction(QString("%1x").arg(factor), this,
                                          guarded([this, factor] { setPace(factor); }));
        action->setCheckable(true);
        paces->addAction(action);
        // Kept so refresh can check the item whose factor equals the clock's pace.
        m_paceActions.emplace_back(factor, action);
    }
    clock->addSeparator();
    clock->addAction("&Flight Closed After...", this, guarded(&BoardWindow::closedAfterDialog));

    // Keys without a menu item: Escape leaves the full screen as it does elsewhere, and the
    // pages that turn by themselves can be turned by hand.
    auto* leaveFullScreen = new QAction(this);
    leaveFullScreen->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(leaveFullScreen, &QAction::triggered, this,
            guarded([this] { fullScreenByUser(false); }));
    addAction(leaveFullScreen);
    // PageDown turns forward and PageUp turns back, on both panels together.
    for (const bool forward : {true, false}) {
        auto* turn = new QAction(this);
        turn->setShortcut(QKeySequence(forward ? Qt::Key_PageDown : Qt::Key_PageUp));
        connect(turn, &QAction::triggered, this, guarded([this, forward] { turnPages(forward); }));
        addAction(turn);
    }

    // The keys work with the menu bar hidden too.
    for (QAction* menu : menuBar()->actions()) {
        for (QAction* action : menu->menu()->actions()) {
            if (!action->shortcut().isEmpty()) {
                addAction(action);
            }
        }
    }
    centralWidget()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The right button opens a menu made from the menu bar's top-level menus, which is the way to
    // reach them in full screen.
    connect(centralWidget(), &QWidget::customContextMenuRequested, this, guarded([this](QPoint at) {
                QMenu menu(this);
                menu.addActions(menuBar()->actions());
                menu.exec(centralWidget()->mapToGlobal(at));
            }));
}

void BoardWindow::setFullScreen(bool full) {
    // The early return applies only when the state already matches and, for windowed mode, the
    // window is visible; setFullScreen(false) on a hidden window therefore shows it.
    if (full == isFullScreen() && (full || isVisible())) {
        return;
    }
    // Full screen is the board alone: the menus are then on the right mouse button.
    menuBar()->setVisible(!full);
    statusBar()->setVisible(!full);
    if (full) {
        showFullScreen();
    } else {
        showNormal();
    }
}

void BoardWindow::fullScreenByUser(bool full) {
    setFullScreen(full);
    // Only a change by the user is remembered, and showAsLeft reads it at the next start.
    m_settings.fullScreen = full;
    saveSettings();
}

void BoardWindow::showAsLeft() {
    // Full screen is used if either the command line or the saved settings ask for it.
    if (m_options.fullScreen || m_settings.fullScreen) {
        setFullScreen(true);
    } else {
        show();
    }
}

void BoardWindow::setMostPages(int pages) {
    // Clamped to the range 1 to kMostBoardPages before the panels and the settings get it.
    m_settings.pages = std::clamp(pages, 1, hallview::kMostBoardPages);
    m_departures->setMostPages(m_settings.pages);
    m_arrivals->setMostPages(m_settings.pages);
    saveSettings();
    refresh(); // the lines of the pages now shown
}

void BoardWindow::setPace(int factor) {
    m_clock.setPace(factor);
    clockChanged();
}

void BoardWindow::clockChanged() {
    // The lines are rebuilt first, then both panels start again from page 0 with a full interval
    // each.
    refreshFromFirstPage();
    restartMinuteTimer();
}

void BoardWindow::refreshFromFirstPage() {
    refresh();
    m_departures->showFirstPage();
    m_arrivals->showFirstPage();
}

void BoardWindow::turnPages(bool forward) {
    m_departures->turnPage(forward);
    m_arrivals->turnPage(forward);
}

void BoardWindow::filesChanged() {
    // QTimer::start restarts a timer that is already running, so a burst of changes leads to one
    // reload after the delay that m_changes gives.
    m_reloadSoon.start(static_cast<int>(m_changes.changed(m_sinceStart.elapsed())));
}

void BoardWindow::reload() {
    // Any pending reload is stopped, because this reading covers it.
    m_reloadSoon.stop();
    m_changes.readBegun();
    hallview::BoardSourceRequest request;
    request.folders = m_folders;
    request.simulatorFolder = m_settings.aircraftFolder;
    request.environment = m_options.environment;
    request.airportList = m_options.airportList;
    request.zoneTable = m_options.zoneTable;
    // The synchronous path applies the source at once, with no progress bar and no reading
    // message.
    if (m_options.synchronousLoad) {
        apply(hallview::loadBoardSource(request));
        return;
    }
    m_progress->show();
    m_status->setText(QString("Reading %1 traffic folder(s)...").arg(m_folders.size()));
    m_load.start(std::move(request));
    // Shown at once, so the panels say they are reading while the load runs.
    showMessages();
}

void BoardWindow::showMessages() {
    QString departures;
    QString arrivals;
    if (m_folders.empty() && !m_offeredFolders.empty()) {
        QStringList folders;
        for (const std::filesystem::path& folder : m_offeredFolders) {
            // The FlightGear folder is left out of the simulator list, because it gets its own
            // sentence below.
            if (folder != m_flightGearTraffic) {
                folders << fromUtf8(pathText(folder));
            }
        }
        QStringList found;
        if (!folders.empty()) {
            found << "The simulator has traffic files in " + folders.join(", ") + ".";
        }
        if (m_flightGearTraffic) {
            found << "FlightGear's traffic is in " + fromUtf8(pathText(*m_flightGearTraffic)) + ".";
        }
        departures = "No traffic folder chosen yet. " + found.join(" ") +
                     " Click here, or choose File > Traffic Folders, to show them or to pick "
                     "other folders.";
        arrivals = " "; // the sentence is said once
    } else if (m_folders.empty()) {
        departures = "No traffic folder chosen yet. Click here, or choose File > Traffic Folders, "
                     "to pick the folders that hold your FlightPlans*.txt, Aircraft*.txt and "
                     "Airports*.txt files.";
        arrivals = " ";
    } else if (loading()) {
        departures = arrivals = QString::fromUtf8("Reading\u2026");
    } else if (m_source && !m_source->traffic && !m_source->problem.empty()) {
        departures = fromUtf8(m_source->problem);
        arrivals = " ";
    }
    // When no case applies, both messages are empty, and the panels fall back to their own text.
    m_departures->setMessage(departures);
    m_arrivals->setMessage(arrivals);
}

void BoardWindow::apply(std::shared_ptr<const hallview::BoardSource> source) {
    // From here on the source is taken as non-null, as both load paths deliver one.
    m_source = std::move(source);
    QString status;
    if (m_source->traffic) {
        const traffic::TrafficReading& reading = m_source->traffic->reading;
        // Folders that are not there are reading problems; the status says when they were all.
        status = reading.summary.sets == 0 ? QString("No traffic folder or file could be read")
                                           : QString("%1 set(s), %2 leg occurrences")
                                                 .arg(reading.summary.sets)
                                                 .arg(reading.schedule.occurrences().size());
        if (const std::string counts = traffic::countsText(
                traffic::countDiagnostics(reading.diagnostics, reading.unlisted));
            !counts.empty()) {
            status += "; " + fromUtf8(counts) + ": View > Reading Problems";
        }
        if (!m_source->problem.empty()) {
            status += "; " + fromUtf8(m_source->problem) + ": airlines unknown";
        } else if (m_source->simulator.empty()) {
            status += "; no simulator found, airlines unknown (File > Simulator Folder)";
        }
    } else {
        status = fromUtf8(m_source->problem);
    }
    m_status->setText(status);
    m_problemsAction->setEnabled(m_source->traffic &&
                                 !m_source->traffic->reading.diagnostics.empty());
    // The airport remembered, else the busiest of the traffic.
    if (m_airport.isEmpty() || m_source->airports.find(m_airport.toStdString()) == nullptr) {
        const auto busiest = m_source->airports.busiest(1);
        if (!busiest.empty() && m_airport.isEmpty()) {
            m_airport = fromUtf8(busiest.front()->icao);
        }
    }
    // The watch list is rebuilt after every load, so it follows the folders and files just read.
    watchFiles();
    refresh();
    emit loaded();
}

void BoardWindow::watchFiles() {
    // All earlier paths are removed first, so folders that are no longer chosen stop triggering
    // reloads.
    if (!m_watcher.files().isEmpty()) {
        m_watcher.removePaths(m_watcher.files());
    }
    if (!m_watcher.directories().isEmpty()) {
        m_watcher.removePaths(m_watcher.directories());
    }
    // Without traffic nothing is watched; a new reading must be asked for by hand.
    if (!m_source || !m_source->traffic) {
        return;
    }
    QStringList paths;
    for (const std::filesystem::path& folder : m_folders) {
        // A folder not there (a drive not plugged in) is a reading problem, not watched.
        std::error_code error;
        if (std::filesystem::is_directory(folder, error)) {
            paths << fromUtf8(pathText(folder));
        }
    }
    const traffic::Schedule& schedule = m_source->traffic->reading.schedule;
    for (const traffic::TrafficSetInfo& set : schedule.sets()) {
        for (const traffic::TextId file : {set.flightPlans, set.aircraft, set.airports}) {
            // A default TextId marks a set with no such file, so no path is added for it.
            if (file != traffic::TextId{}) {
                paths << fromUtf8(schedule.text(file));
            }
        }
    }
    // A file shared by several sets is listed once.
    paths.removeDuplicates();
    m_watcher.addPaths(paths);
}

hallview::BoardSpan BoardWindow::query(bool arrivals) const {
    hallview::BoardSpan query;
    // The span starts at the board clock's present moment, which may be shifted or running at a
    // pace.
    query.at = m_clock.nowSeconds();
    query.closedAfterMinutes = m_settings.closedAfterMinutes;
    query.hours = kHoursAhead;
    query.arrivals = arrivals;
    return query;
}

hallview::BoardSpan BoardWindow::shownQuery(bool arrivals) const {
    hallview::BoardSpan shown = query(arrivals);
    // The rows are capped at the page cap times kMostRows; query itself leaves the cap unset, so
    // the CSV is built without it.
    shown.mostRows = static_cast<std::size_t>(m_settings.pages) * kMostRows;
    return shown;
}

void BoardWindow::refresh() {
    const std::string icao = m_airport.toStdString();
    // boardZone picks GMT or the airport's zone, and both sides' times are shown in it.
    const zones::LocalZone zone = hallview::boardZone(m_source.get(), icao, m_gmt).zone;
    if (m_source) {
        m_departures->setLines(hallview::boardLines(*m_source, icao, shownQuery(false), zone));
        m_arrivals->setLines(hallview::boardLines(*m_source, icao, shownQuery(true), zone));
        relayout(); // the columns follow the texts on show
    }
    const hallview::BoardHeading heading =
        hallview::boardHeading(m_source.get(), icao, m_gmt, m_clock);
    m_header->set(fromUtf8(heading.airport), fromUtf8(heading.clock), fromUtf8(heading.zone),
                  m_look);
    // "Rome Fiumicino (LIRF) — Quillby Hall Board", the code alone where no name is known.
    const hallview::AirportEntry* entry = m_source ? m_source->airports.find(icao) : nullptr;
    const QString name = entry != nullptr ? fromUtf8(entry->name) : QString();
    setWindowTitle(m_airport.isEmpty()
                       ? QString(kProgramTitle)
                       : QString("%1%2 \u2014 %3")
                             .arg(name.isEmpty() ? m_airport : name,
                                  name.isEmpty() ? QString() : " (" + m_airport + ")",
                                  kProgramTitle));
    showMessages();
    // Every change of the clock ends here, from the menus or not: the check mark follows.
    for (const auto& [factor, action] : m_paceActions) {
        action->setChecked(factor == m_clock.pace());
    }
}

QString BoardWindow::airportTitle() const {
    return fromUtf8(
        hallview::boardHeading(m_source.get(), m_airport.toStdString(), m_gmt, m_clock).airport);
}

QString BoardWindow::clockText() const {
    return fromUtf8(
        hallview::boardHeading(m_source.get(), m_airport.toStdString(), m_gmt, m_clock).clock);
}

QString BoardWindow::statusText() const {
    return m_status->text();
}

void BoardWindow::restartMinuteTimer() {
    // The extra 5 ms lands the refresh just after the minute has turned, and the 60 s cap bounds
    // the wait. For example, 12,000 ms to the next minute arms the timer for 12,005 ms.
    m_minute.start(
        static_cast<int>(std::min<std::int64_t>(m_clock.msUntilNextMinute() + 5, 60000)));
}

bool BoardWindow::sideBySide() const {
    return m_panels->direction() == QBoxLayout::LeftToRight;
}

void BoardWindow::relayout() {
    // The header height comes from the window's height alone.
    const int header = hallHeaderHeight(height());
    m_header->setFixedHeight(header);
    int bars = 0;
    for (const QWidget* bar :
         {static_cast<QWidget*>(menuBar()), static_cast<QWidget*>(statusBar())}) {
        // Only visible bars are counted, so in full screen the panels get the whole height below
        // the header.
        bars += bar->isVisibleTo(this) ? bar->sizeHint().height() : 0;
    }
    // At least 1 px high, even in a tiny window.
    const QSizeF area(width(), std::max(1, height() - header - bars));
    const BoardContent content =
        widerOf(boardContent(m_departures->lines(), m_look, m_settings.remarks),
                boardContent(m_arrivals->lines(), m_look, m_settings.remarks));
    m_departures->setContent(content);
    m_arrivals->setContent(content);
    m_panels->setDirection(boardsSideBySide(area, content) ? QBoxLayout::LeftToRight
                                                           : QBoxLayout::TopToBottom);
}

void BoardWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    relayout();
}

void BoardWindow::closeEvent(QCloseEvent* event) {
    // Where the window was, for the next start; full screen is remembered as it is toggled.
    const QRect normal = isFullScreen() ? normalGeometry() : geometry();
    if (normal.isValid()) {
        m_settings.windowX = normal.x();
        m_settings.windowY = normal.y();
        m_settings.windowWidth = normal.width();
        m_settings.windowHeight = normal.height();
        saveSettings();
    }
    QMainWindow::closeEvent(event);
}

void BoardWindow::saveSettings() {
    if (m_options.settingsFile.empty()) {
        return;
    }
    // The current gmt, look and airport are copied in just before writing, so their setters only
    // need to call this function.
    m_settings.gmt = m_gmt;
    m_settings.plainLook = m_look == Look::Plain;
    m_settings.airport = m_airport.toStdString();
    try {
        hallview::writeHallBoardSettings(m_options.settingsFile, m_settings);
    } catch (const std::exception& e) {
        // A failed write is shown in the status bar and does not stop the window.
        m_status->setText(fromUtf8(e.what()));
    }
}

void BoardWindow::setAirport(const QString& icao) {
    m_airport = icao.trimmed().toUpper();
    saveSettings();
    refreshFromFirstPage();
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

void BoardWindow::setRemarks(bool shown) {
    m_settings.remarks = shown;
    m_remarksAction->setChecked(shown);
    saveSettings();
    // Remarks change only the columns, so relayout is enough and the lines are not rebuilt.
    relayout();
}

void BoardWindow::setClosedAfterMinutes(int minutes) {
    // Clamped to the range 0 to 1440 minutes, that is, at most one day.
    m_settings.closedAfterMinutes = std::clamp(minutes, 0, 24 * 60);
    saveSettings();
    refresh();
}

void BoardWindow::setTrafficFolders(const std::vector<std::filesystem::path>& folders) {
    m_folders = folders;
    m_settings.trafficFolders.clear();
    for (const std::filesystem::path& folder : folders) {
        // The folders are stored as path text, the form the settings file keeps.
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
    // Uses query rather than shownQuery, so the export is built without the row cap of the pages
    // on show.
    return boardCsv(m_source.get(), m_airport.toStdString(), query(arrivals), m_gmt);
}

void BoardWindow::exportCsv(const QString& file, bool arrivals) {
    // Written atomically, so an earlier CSV stays as it was if the write fails.
    writeFileAtomically(pathOf(file), csvText(arrivals));
}

PrintedBoard BoardWindow::printed() const {
    // The airport, the moment and its date and zone, as the board's own heading says them.
    const hallview::BoardHeading heading =
        hallview::boardHeading(m_source.get(), m_airport.toStdString(), m_gmt, m_clock);
    // The printout takes the panels' lines, which include every line fetched, even those beyond
    // the pages on show.
    return {airportTitle(),
            fromUtf8(heading.airport) + "   " + fromUtf8(heading.clock) + "   " +
                fromUtf8(heading.zone),
            m_departures->lines(), m_arrivals->lines()};
}

void BoardWindow::exportPdf(const QString& file) {
    writeBoardPdf(pathOf(file), printed());
}

std::unique_ptr<QDialog> BoardWindow::rotationDialog(std::uint32_t occurrence) {
    return hall::rotationDialog(this, m_source.get(), occurrence,
                                hallview::boardZone(m_source.get(), m_airport.toStdString(), m_gmt),
                                m_clock.nowSeconds());
}

void BoardWindow::showError(const QString& text) {
    if (m_options.reportError) {
        m_options.reportError(this, text);
    } else {
        QMessageBox::warning(this, "Quillby Hall Board", text);
    }
}

std::string BoardWindow::outOfMemoryText() const {
    // Without an airport the general out-of-memory text is used.
    if (m_airport.isEmpty()) {
        return kOutOfMemory;
    }
    return "The board of " + m_airport.toStdString() +
           " is too large: there is not enough memory to show it";
}

void BoardWindow::chooseAirport() {
    // The chooser needs the airport list, so it stays closed until a source exists.
    if (!m_source) {
        return;
    }
    AirportChooserDialog dialog(m_source->airports, this);
    if (dialog.exec() == QDialog::Accepted && !dialog.chosenCode().isEmpty()) {
        setAirport(dialog.chosenCode());
    }
}

void BoardWindow::editTrafficFolders() {
    if (const auto folders =
            askTrafficFolders(this, m_folders.empty() ? m_offeredFolders : m_folders)) {
        setTrafficFolders(*folders);
    }
}

void BoardWindow::chooseSimulatorFolder() {
    if (const auto folder = askSimulatorFolder(this, fromUtf8(m_settings.aircraftFolder))) {
        setSimulatorFolder(*folder);
    }
}

void BoardWindow::setMomentDialog() {
    // Asked on the board's own clock, the airport's local time or GMT, as `traffic board --at`.
    const hallview::ShownZone zone =
        hallview::boardZone(m_source.get(), m_airport.toStdString(), m_gmt);
    // The date and time offered are the board clock's present moment in the shown zone.
    const CivilTime now = zone.zone.localTime(m_clock.nowSeconds());
    const auto moment = askMoment(
        this, zone.known() ? fromUtf8(zone.zone.name()) : QString("GMT"),
        QDateTime(QDate(now.year, now.month, now.day), QTime(now.hour, now.minute), Qt::UTC));
    if (!moment) {
        return;
    }
    const QString problem = setMomentOnBoardClock(moment->date(), moment->time());
    if (!problem.isEmpty()) {
        showError(problem);
    }
}

QString BoardWindow::setMomentOnBoardClock(QDate date, QTime time) {
    const zones::LocalZone zone =
        hallview::boardZone(m_source.get(), m_airport.toStdString(), m_gmt).zone;
    // No moment comes back for a time that the clocks skip in that zone, and the error text below
    // reports it.
    const auto moment =
        zone.moment(date.year(), date.month(), date.day(), time.hour(), time.minute());
    if (!moment) {
        return QString("The time %1 %2 does not occur in %3: the clocks go forward over it")
            .arg(date.toString("yyyy-MM-dd"), time.toString("HH:mm"), fromUtf8(zone.name()));
    }
    // The moment is in seconds and the clock takes milliseconds.
    m_clock.setMoment(*moment * 1000);
    clockChanged();
    return {};
}

void BoardWindow::setOffsetDialog() {
    // The offset is shown in whole minutes; the division drops any leftover milliseconds.
    if (const auto minutes = askOffsetMinutes(this, static_cast<int>(m_clock.offsetMs() / 60000))) {
        // Widened to 64 bits before multiplying, so large minute counts cannot overflow an int.
        m_clock.setOffset(std::int64_t{*minutes} * 60000);
        clockChanged();
    }
}

void BoardWindow::closedAfterDialog() {
    if (const auto minutes = askClosedAfterMinutes(this, m_settings.closedAfterMinutes)) {
        setClosedAfterMinutes(*minutes);
    }
}

std::unique_ptr<QDialog> BoardWindow::readingProblemsDialog() {
    // A static empty reading stands in when nothing has been read, so the dialog always gets one.
    static const traffic::TrafficReading kNone;
    return hall::readingProblemsDialog(
        this, m_source && m_source->traffic ? m_source->traffic->reading : kNone);
}

void BoardWindow::showProblems() {
    readingProblemsDialog()->exec();
}

void BoardWindow::exportCsvDialog(bool arrivals) {
    const QString file = askCsvFile(this, m_airport, arrivals);
    // An empty name means the dialog was cancelled, and nothing is written.
    if (!file.isEmpty()) {
        exportCsv(file, arrivals);
    }
}

void BoardWindow::exportPdfDialog() {
    const QString file = askPdfFile(this, m_airport);
    if (!file.isEmpty()) {
        exportPdf(file);
    }
}

void BoardWindow::printDialog() {
    printWithDialog(this, printed());
}

void BoardWindow::showRotation(std::uint32_t occurrence) {
    rotationDialog(occurrence)->exec();
}

} // namespace quillby::hall
