#pragma once

#include "hall/BackgroundLoad.h"
#include "hall/BoardPainter.h"
#include "hall/Utf8Text.h"
#include "hallview/BoardClock.h"
#include "hallview/BoardSource.h"
#include "hallview/ChangeBurst.h"
#include "hallview/HallBoardSettings.h"
#include "platform/Environment.h"
#include "platform/Error.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <QDate>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QRect>
#include <QTime>
#include <QTimer>

class QAction;
class QBoxLayout;
class QLabel;
class QProgressBar;

namespace quillby::hall {

class BoardPanel;
class BoardHeader;
struct PrintedBoard;

// What the hall board is started with; tests give their own clock, files and folders.
struct BoardOptions {
    std::filesystem::path settingsFile;         // "tavro.ini"; empty: nothing remembered
    hallview::BoardClock::Source clock;         // the computer's clock, milliseconds
    std::vector<std::filesystem::path> folders; // from the command line; empty: remembered
    QString airport;                            // from the command line; empty: remembered
    std::optional<Look> look;                   // from the command line; none: remembered
    bool fullScreen = false;           // from the command line; otherwise as the window was left
    std::filesystem::path airportList; // empty: the shipped Airport.cds
    std::filesystem::path zoneTable;   // empty: the shipped AirportZones.csv
    Environment environment;           // where the simulator is found through Wine
    bool synchronousLoad = false;      // tests: read in the caller's thread
    // Shows an error's message; empty: a message box titled "Quillby Hall Board".
    std::function<void(QWidget* parent, const QString& message)> reportError;
};

// Where a window of `wanted` geometry opens on a screen whose free area is `available`: as large
// as it fits, and wholly on it.
QRect fitOnScreen(QRect wanted, QRect available);

// The hall board: one airport's departures and arrivals around the moment shown, from the
// traffic folders, refreshed every minute of that moment and read again when the files change.
class BoardWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit BoardWindow(BoardOptions options, QWidget* parent = nullptr);

    // Shows the window as it was left (full screen or where it was), or as the command line asks.
    void showAsLeft();
    // Reads the traffic folders again (in a worker thread unless synchronous).
    void reload();
    // Shows an airport (ICAO code, any case).
    void setAirport(const QString& icao);
    QString airport() const { return m_airport; }
    void setGmt(bool gmt);
    void setLook(Look look);
    Look look() const { return m_look; }
    // The board alone on the whole screen, the menus on the right mouse button; or a window.
    void setFullScreen(bool full);
    // Turns both boards' pages by hand, forward or back (Page Down, Page Up).
    void turnPages(bool forward);
    // View > Number of Pages: the most pages each board turns over.
    void setMostPages(int pages);
    // Clock > Pace: the moment shown runs `factor` times as fast as the computer's clock.
    void setPace(int factor);
    void setClosedAfterMinutes(int minutes);
    void setTrafficFolders(const std::vector<std::filesystem::path>& folders);
    void setSimulatorFolder(const QString& folder);
    hallview::BoardClock& clock() { return m_clock; }
    // Sets the moment shown to a date and time on the board's clock (the airport's local time,
    // or GMT); a local time that occurs twice means the first. Says why when it cannot: the time
    // does not occur (the clocks go forward over it).
    QString setMomentOnBoardClock(QDate date, QTime time);
    // Shows the board again for the moment now (the minute tick does this): the pages keep
    // turning where they are.
    void refresh();

    // Departures and arrivals side by side, or one above the other: whichever gives the larger
    // type (boardsSideBySide).
    bool sideBySide() const;
    // The plain look's remarks column ("@", "TNG", "VFR"), remembered.
    void setRemarks(bool shown);
    bool remarks() const { return m_settings.remarks; }
    bool loading() const { return m_load.running(); }
    BoardPanel& departures() const { return *m_departures; }
    BoardPanel& arrivals() const { return *m_arrivals; }
    const hallview::BoardSource* source() const { return m_source.get(); }
    // The header's texts: the airport, the clock.
    QString airportTitle() const;
    QString clockText() const;
    QString statusText() const;
    const hallview::HallBoardSettings& settings() const { return m_settings; }

    // The board for one side as `quillby-cli traffic board --format csv` prints it.
    std::string csvText(bool arrivals) const;
    void exportCsv(const QString& file, bool arrivals);
    void exportPdf(const QString& file);
    // The board as File > Print and Export as PDF put it on paper.
    PrintedBoard printed() const;
    // The rotation of the aircraft of an occurrence, as a dialog (not shown).
    std::unique_ptr<QDialog> rotationDialog(std::uint32_t occurrence);
    // View > Reading Problems, as a dialog (not shown).
    std::unique_ptr<QDialog> readingProblemsDialog();

signals:
    void loaded();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void apply(std::shared_ptr<const hallview::BoardSource> source);
    void watchFiles();
    // A file or folder watched changed: read again once the changes settle.
    void filesChanged();
    void saveSettings();
    void restartMinuteTimer();
    // After a change of airport or clock: the board again from its first page.
    void refreshFromFirstPage();
    // What the boards say while they have no rows: how to begin, or that the folders are read.
    void showMessages();
    void clockChanged();
    void fullScreenByUser(bool full);
    void relayout();
    hallview::BoardSpan query(bool arrivals) const;
    // The same, bounded by the rows the pages can show.
    hallview::BoardSpan shownQuery(bool arrivals) const;
    void showError(const QString& text);
    // What runs out of memory when a handler does: the board shown.
    std::string outOfMemoryText() const;
    // A handler of the window's signals, timers and menus run inside the program's guard
    // (runGuarded): an error is shown and the last board stays. It takes the signal's arguments
    // that `handler` takes, a member function's or a lambda's.
    template <typename Handler> auto guarded(Handler handler) {
        return [this, handler](auto... args) {
            runGuarded([this](const std::string& message) { showError(fromUtf8(message)); },
                       [&] {
                           if constexpr (std::is_member_function_pointer_v<Handler>) {
                               if constexpr (std::is_invocable_v<Handler, BoardWindow*,
                                                                 decltype(args)...>) {
                                   std::invoke(handler, this, args...);
                               } else {
                                   std::invoke(handler, this);
                               }
                           } else if constexpr (std::is_invocable_v<Handler, decltype(args)...>) {
                               handler(args...);
                           } else {
                               handler();
                           }
                       },
                       outOfMemoryText());
        };
    }

    void chooseAirport();
    void editTrafficFolders();
    void chooseSimulatorFolder();
    void setMomentDialog();
    void setOffsetDialog();
    void closedAfterDialog();
    void showProblems();
    void exportCsvDialog(bool arrivals);
    void exportPdfDialog();
    void printDialog();
    void showRotation(std::uint32_t occurrence);

    BoardOptions m_options;
    hallview::HallBoardSettings m_settings;
    std::vector<std::filesystem::path> m_folders;
    // With no folder chosen: the simulator's own traffic folders and FlightGear's, offered.
    std::vector<std::filesystem::path> m_offeredFolders;
    std::optional<std::filesystem::path> m_flightGearTraffic; // among the offered, when installed
    hallview::BoardClock m_clock;
    std::shared_ptr<const hallview::BoardSource> m_source;
    QString m_airport;
    bool m_gmt = false;
    Look m_look = Look::SplitFlap;

    BoardHeader* m_header;
    BoardPanel* m_departures;
    BoardPanel* m_arrivals;
    QBoxLayout* m_panels;
    QProgressBar* m_progress;
    QLabel* m_status;
    QAction* m_gmtAction = nullptr;
    QAction* m_flapAction = nullptr;
    QAction* m_plainAction = nullptr;
    QAction* m_problemsAction = nullptr;
    QAction* m_remarksAction = nullptr;
    std::vector<std::pair<int, QAction*>> m_paceActions; // Clock > Pace, by factor

    QTimer m_minute;
    QTimer m_reloadSoon;
    hallview::ChangeBurst m_changes; // of the files watched, since the last read began
    QElapsedTimer m_sinceStart;      // the clock of m_changes
    QFileSystemWatcher m_watcher;
    BackgroundLoad m_load;
};

} // namespace quillby::hall
