// The hall board's window, offscreen, on the demo traffic with a fixed clock.
#include "BoardFixture.h"
#include "hall/AirportChooserDialog.h"
#include "hall/BoardPanel.h"
#include "hall/BoardPrinting.h"
#include "platform/FileIo.h"
#include "support/MessageOf.h"
#include "support/Process.h"
#include "support/QuillbyCli.h"

#include <cerrno>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <new>
#include <optional>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

namespace quillby::hall::test {
namespace {

// Collects the time text of every row of a panel in board order, so a test can compare a whole
// board before and after a change by one equality.
std::vector<std::string> times(const BoardPanel& panel) {
    std::vector<std::string> result;
    for (const hallview::BoardLine& line : panel.lines()) {
        result.push_back(line.time);
    }
    return result;
}

TEST(BoardWindow, ShowsTheAirportsRowsForTheMomentInItsLocalTime) {
    BoardFixture f;
    // The code is given in lower case, yet airport() reads "LIRF": the window stores the code
    // upper-cased.
    f.window->setAirport("lirf");
    EXPECT_EQ(f.window->airport(), "LIRF");
    // The fixture's fixed clock reads 09:00 in Rome; the GMT test shows the same moment as 08:00Z.
    EXPECT_EQ(f.window->clockText(), "09:00");
    EXPECT_TRUE(f.window->airportTitle().contains("LIRF / FCO"))
        << f.window->airportTitle().toStdString();
    // Rows come in time order: 1731 at 09:30, half an hour ahead, is already Boarding, while the
    // 11:00 flight is still Scheduled, so the status follows the distance from the clock.
    const auto& departures = f.window->departures().lines();
    ASSERT_GE(departures.size(), 2u);
    EXPECT_EQ(departures[0].time, "09:30");
    EXPECT_EQ(departures[0].flight, "1731");
    EXPECT_EQ(departures[0].airline, "Swissair");
    EXPECT_EQ(departures[0].airportName, "Zürich");
    EXPECT_EQ(departures[0].status, "Boarding");
    EXPECT_EQ(departures[1].time, "11:00");
    EXPECT_EQ(departures[1].status, "Scheduled");
    // At this moment every arrival is either already down or still coming; no other arrival status
    // is expected.
    for (const hallview::BoardLine& line : f.window->arrivals().lines()) {
        EXPECT_TRUE(line.status == "Landed" || line.status == "Expected") << line.status;
    }
}

TEST(BoardWindow, MovesOnWithTheClockAndDropsAFlightClosedAfterItsTime) {
    BoardFixture f;
    f.window->setAirport("LIRF");
    // nowMs counts milliseconds: 40 * 60 * 1000 = 2,400,000 moves the clock from 09:00 to 09:40,
    // ten minutes past 1731's 09:30.
    f.nowMs += 40 * 60 * 1000; // 09:40 Rome: 1731 left at 09:30
    // The window reads the moved clock only when refreshed.
    f.window->refresh();
    ASSERT_FALSE(f.window->departures().lines().empty());
    // Ten minutes after its time the flight is still at the top, now marked Departed.
    EXPECT_EQ(f.window->departures().lines()[0].flight, "1731");
    EXPECT_EQ(f.window->departures().lines()[0].status, "Departed");
    // One more minute gives 09:41, eleven minutes after 09:30, past the ten-minute default, so
    // 1731 leaves the board.
    f.nowMs += 60 * 1000; // 09:41: more than 10 minutes after
    f.window->refresh();
    ASSERT_FALSE(f.window->departures().lines().empty());
    EXPECT_NE(f.window->departures().lines()[0].flight, "1731");
    // Raising the limit to 30 minutes brings 1731 back without a refresh: the setter rebuilds the
    // rows itself.
    f.window->setClosedAfterMinutes(30);
    EXPECT_EQ(f.window->departures().lines()[0].flight, "1731");
}

TEST(BoardWindow, SwitchesToGmt) {
    BoardFixture f;
    f.window->setAirport("LIRF");
    // The local times are taken first, so the same rows can be compared after the switch.
    const std::vector<std::string> local = times(f.window->departures());
    // In December Rome is GMT+1, so every row moves back one hour: 09:30 becomes 08:30, and the
    // row count stays the same.
    f.window->setGmt(true);
    EXPECT_EQ(f.window->clockText(), "08:00Z");
    const std::vector<std::string> gmt = times(f.window->departures());
    ASSERT_EQ(local.size(), gmt.size());
    ASSERT_FALSE(gmt.empty());
    EXPECT_EQ(local[0], "09:30");
    EXPECT_EQ(gmt[0], "08:30");
}

// Thirty departures from LIRF between 08:00 and 12:50: more than a page at 800 x 480.
std::filesystem::path writeManyDepartures(const quillby::test::TempDir& traffic) {
    // Each pass adds one plan line; all thirty are written as a single file.
    std::string plans;
    // For plan i the first pair of times is hour 8 + i / 6 and minute (i % 6) * 10, with the
    // second time of the pair one hour later: i = 0 gives 08:00, i = 7 gives 09:10, i = 29 gives
    // 12:50, six flights an hour.
    for (int i = 0; i < 30; ++i) {
        // 200 bytes holds the longest line, about a hundred characters with the three-digit
        // numbers.
        char line[200];
        // "%%" writes a single "%", and each plan gets its own registration I-T000 to I-T029 and
        // flight numbers 100 + i and 200 + i; the other pair of times is the same in every plan.
        std::snprintf(line, sizeof line,
                      "AC#1,I-T%03d,100%%,24Hr,IFR,%02d:%02d:00,%02d:%02d:00,100,F,%d,LSZH,"
                      "23:00:00,23:50:00,100,F,%d,LIRF\r\n",
                      i, 8 + i / 6, (i % 6) * 10, 9 + i / 6, (i % 6) * 10, 100 + i, 200 + i);
        plans += line;
    }
    traffic.write("FlightPlans_X.txt", plans);
    // One aircraft entry, AC#1, serves all thirty plans through their first field.
    traffic.write("Aircraft_X.txt", "AC#1,450,\"Airbus A320-200 Swissair\"\r\n");
    // The folder is returned for the fixture to read, so the TempDir must outlive that fixture.
    return traffic.path();
}

// LIRF's board on those departures, shown at 800 x 480.
struct PagedBoard {
    // Declared before f, so it is built first, as f's initializer writes into it, and destroyed
    // after f has finished with the files.
    quillby::test::TempDir traffic;
    BoardFixture f;

    PagedBoard() : f({writeManyDepartures(traffic)}) {
        f.window->setAirport("LIRF");
        // The window is shown and sized before the events are processed, so the layout and the
        // rows per page are those of 800 x 480.
        f.window->show();
        f.window->resize(800, 480);
        QApplication::processEvents();
    }
};

TEST(BoardWindow, PutsTheBoardsSideBySideWhereThatGivesLargerTypeAndStacksThemElse) {
    PagedBoard board;
    BoardFixture& f = board.f;
    // A wide full-HD window puts the departures to the left of the arrivals.
    f.window->resize(1920, 1080);
    QApplication::processEvents();
    EXPECT_TRUE(f.window->sideBySide());
    EXPECT_LT(f.window->departures().geometry().right(), f.window->arrivals().geometry().left());
    // The type size at 1920 x 1080 is kept as the yardstick for the smaller and larger windows.
    const qreal large = f.window->departures().metrics().font;
    f.window->resize(800, 480);
    QApplication::processEvents();
    // The text follows the window: smaller in the small window, large enough to read.
    EXPECT_TRUE(f.window->sideBySide());
    EXPECT_LT(f.window->departures().metrics().font, large);
    // Even at 800 x 480 the type does not go below 12.
    EXPECT_GE(f.window->departures().metrics().font, 12);
    // A window taller than wide: one board above the other.
    f.window->resize(700, 1100);
    QApplication::processEvents();
    EXPECT_FALSE(f.window->sideBySide());
    EXPECT_LT(f.window->departures().geometry().bottom(), f.window->arrivals().geometry().top());
    f.window->resize(3840, 2160);
    QApplication::processEvents();
    // 3840 x 2160 doubles both sides of 1920 x 1080, so the type should about double; the "- 2"
    // leaves room for rounding.
    EXPECT_GT(f.window->departures().metrics().font, 2 * large - 2);
}

TEST(BoardWindow, TurnsOverPagesOfRowsThatDoNotFit) {
    PagedBoard board;
    BoardPanel& panel = board.f.window->departures();
    // Thirty departures are more than one page holds at 800 x 480, so there must be a second page.
    ASSERT_GT(panel.lines().size(), static_cast<std::size_t>(panel.rowsPerPage()));
    EXPECT_GT(panel.pages(), 1);
    EXPECT_EQ(panel.page(), 0);
    panel.nextPage();
    EXPECT_EQ(panel.page(), 1);
}

// A change of airport, moment, pace or size starts the board again from its first page; the
// minute's refresh does not, as a hall's board keeps turning.
TEST(BoardWindow, StartsFromTheFirstPageAfterAChangeButNotAfterARefresh) {
    // Each case names a change, makes it, and says whether the departures must be back on page 0
    // afterwards.
    const struct {
        const char* change;
        std::function<void(BoardFixture&)> make;
        bool firstPage;
    } cases[] = {
        {"refresh", [](BoardFixture& f) { f.window->refresh(); }, false},
        {"a minute on",
         [](BoardFixture& f) {
             // A minute moves the clock, but it is still a refresh and keeps the page.
             f.nowMs += 60 * 1000;
             f.window->refresh();
         },
         false},
        {"GMT", [](BoardFixture& f) { f.window->setGmt(true); }, false},
        {"airport",
         [](BoardFixture& f) {
             // Going through another airport and back makes LIRF a real change; setting the
             // airport already shown might leave the board alone.
             f.window->setAirport("LSZH");
             f.window->setAirport("LIRF");
         },
         true},
        {"moment",
         [](BoardFixture& f) { f.window->setMomentOnBoardClock(QDate(2026, 12, 16), QTime(9, 0)); },
         true},
        {"pace", [](BoardFixture& f) { f.window->setPace(2); }, true},
        {"size",
         [](BoardFixture& f) {
             // Slightly smaller than 800 x 480, yet still large enough to leave two pages.
             f.window->resize(760, 470);
             QApplication::processEvents();
         },
         true},
    };
    // Each case gets a fresh board, so no case starts on a page another case has turned.
    for (const auto& c : cases) {
        PagedBoard board;
        BoardPanel& panel = board.f.window->departures();
        // With two pages, nextPage moves to page 1 and a return to page 0 can be seen.
        ASSERT_GE(panel.pages(), 2) << c.change;
        panel.nextPage();
        c.make(board.f);
        // Checked again after the change: with a single page left, page 0 would prove nothing.
        ASSERT_GE(panel.pages(), 2) << c.change;
        EXPECT_EQ(panel.page(), c.firstPage ? 0 : 1) << c.change;
    }
}

// The board turns over a few pages of the next flights, not the whole horizon: the rows after
// them wait. A click opens the row pressed, also when the page turns before the button is let go.
TEST(BoardWindow, TurnsOverAFewPagesAndOpensTheRowPressed) {
    PagedBoard board;
    BoardWindow& window = *board.f.window;
    BoardPanel& panel = window.departures();
    const std::size_t rows = static_cast<std::size_t>(panel.rowsPerPage());
    // More lines than two pages hold, so a limit of two pages has rows to leave out.
    ASSERT_GT(panel.lines().size(), 2 * rows);
    // One page: the board holds no more lines than a page can show.
    window.setMostPages(1);
    EXPECT_EQ(panel.lines().size(), static_cast<std::size_t>(kMostRows));
    // With two pages all thirty lines stay in the panel, but only two pages' worth are shown; the
    // rest wait.
    window.setMostPages(2);
    EXPECT_EQ(panel.lines().size(), 30u);
    EXPECT_EQ(panel.pages(), 2);
    EXPECT_EQ(panel.shownLines(), 2 * rows);
    // The limit is kept both in the window's settings and in the settings file.
    EXPECT_EQ(window.settings().pages, 2);
    EXPECT_EQ(hallview::readHallBoardSettings(board.f.settings).pages, 2);
    // From page 0, two turns pass page 1 and wrap back to 0, as only two pages are shown.
    panel.nextPage();
    panel.nextPage();
    EXPECT_EQ(panel.page(), 0) << "after the last page shown, the first";

    // The window's own answer is a modal dialog: the test listens in its place.
    QObject::disconnect(&panel, &BoardPanel::lineClicked, &window, nullptr);
    std::vector<std::uint32_t> opened;
    QObject::connect(&panel, &BoardPanel::lineClicked,
                     [&opened](std::uint32_t occurrence) { opened.push_back(occurrence); });
    panel.showFirstPage();
    const BoardMetrics m = panel.metrics();
    // A point 20 pixels in from the left, halfway down the first row, below the title and the
    // header.
    const QPoint firstRow(20, static_cast<int>(m.title + m.header + m.row / 2));
    // lineAt gives the row index under a point; here it must be the first row.
    ASSERT_EQ(panel.lineAt(firstRow), 0);
    QTest::mousePress(&panel, Qt::LeftButton, {}, firstRow);
    // The page turns between press and release; the row opened is the one pressed, not the one
    // under the pointer at release.
    panel.nextPage();
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, firstRow);
    ASSERT_EQ(opened.size(), 1u);
    // The signal carries the line's occurrence, which must be that of the first line, shown on the
    // page that was pressed.
    EXPECT_EQ(opened[0], panel.lines()[0].occurrence);
}

// With no traffic folder, the board says how to begin, and a click on it offers the folders;
// while the folders are read it says so, with the airport's name and zone already shown.
TEST(BoardWindow, SaysHowToBeginAndThatItIsReading) {
    {
        // No simulator either: where to find the traffic files is up to the user.
        BoardFixture f({}, true, [](BoardOptions& options) {
            // No folders and a Wine prefix that does not exist, so neither traffic nor a simulator
            // is found.
            options.folders.clear();
            options.environment.winePrefix = "/nonexistent";
        });
        EXPECT_EQ(f.window->departures().message().toStdString(),
                  "No traffic folder chosen yet. Click here, or choose File > Traffic Folders, to "
                  "pick the folders that hold your FlightPlans*.txt, Aircraft*.txt and "
                  "Airports*.txt files.");
        // With no airport, the title is the plain program name.
        EXPECT_EQ(f.window->windowTitle(), "Quillby Hall Board");
    }
    {
        // The demo's simulator keeps a FlightPlans.TXT in its own folder: the board names it.
        BoardFixture f({}, true, [](BoardOptions& options) { options.folders.clear(); });
        // The fixture's own Wine prefix is kept here, so the demo's simulator folder is found and
        // named.
        EXPECT_EQ(f.window->departures().message().toStdString(),
                  "No traffic folder chosen yet. The simulator has traffic files in " +
                      (sourceDir() / "data/demo/wine/drive_c/FS2002").string() +
                      ". Click here, or choose File > Traffic Folders, to show them or to pick "
                      "other folders.");
    }
    {
        // FlightGear's traffic, where $FG_ROOT says, is offered beside the simulator's.
        quillby::test::TempDir fgRoot;
        // A trafficlist file makes AI/Traffic exist with content under the FG_ROOT given below.
        fgRoot.write("AI/Traffic/A/AAL.xml", "<trafficlist/>");
        BoardFixture f({}, true, [&fgRoot](BoardOptions& options) {
            options.folders.clear();
            options.environment.winePrefix = "/nonexistent";
            options.environment.fgRoot = fgRoot.path().string();
        });
        EXPECT_EQ(f.window->departures().message().toStdString(),
                  "No traffic folder chosen yet. FlightGear's traffic is in " +
                      (fgRoot.path() / "AI" / "Traffic").string() +
                      ". Click here, or choose File > Traffic Folders, to show them or to pick "
                      "other folders.");
    }
    quillby::test::TempDir traffic;
    // With false the test waits for loaded itself, so the reading is still under way just after
    // construction.
    BoardFixture f({writeManyDepartures(traffic)}, false,
                   [](BoardOptions& options) { options.airport = "LIRF"; });
    EXPECT_EQ(f.window->departures().message(), QString::fromUtf8("Reading\u2026"));
    QSignalSpy loaded(f.window.get(), &BoardWindow::loaded);
    // QSignalSpy::wait returns true once loaded is emitted, giving up after 10000 ms.
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(f.window->departures().message(), QString());
    // Once read, the title carries the airport's name and code, then an em dash and the program
    // name.
    EXPECT_EQ(f.window->windowTitle(),
              QString::fromUtf8("Rome Fiumicino (LIRF) \u2014 Quillby Hall Board"));
}

TEST(BoardWindow, ChooserFindsAirportsByIcaoIataAndName) {
    BoardFixture f;
    ASSERT_NE(f.window->source(), nullptr);
    AirportChooserDialog chooser(f.window->source()->airports);
    // With nothing typed, the chooser lists airports by movements, the busiest first.
    const QStringList busiest = chooser.listedCodes();
    ASSERT_GE(busiest.size(), 2);
    const hallview::AirportDirectory& airports = f.window->source()->airports;
    for (int i = 1; i < busiest.size(); ++i) {
        // Each code must have at least as many movements as the one listed after it.
        EXPECT_GE(airports.find(busiest[i - 1].toStdString())->movements,
                  airports.find(busiest[i].toStdString())->movements);
    }
    EXPECT_TRUE(busiest.contains("LIRF"));
    // The IATA code in lower case finds the ICAO code first.
    chooser.setSearchText("fco");
    EXPECT_EQ(chooser.listedCodes().value(0), "LIRF");
    chooser.setSearchText("Fiumicino");
    EXPECT_TRUE(chooser.listedCodes().contains("LIRF"));
    // A full ICAO code leaves one choice, which becomes the chosen code.
    chooser.setSearchText("lszh");
    EXPECT_EQ(chooser.chosenCode(), "LSZH");
    // A part of a name, with its accents or without: Zürich, which has traffic, before Zurich
    // Dübendorf, which has none.
    for (const char* typed : {"zurich", "Z\xC3\xBCrich"}) {
        chooser.setSearchText(QString::fromUtf8(typed));
        EXPECT_EQ(chooser.listedCodes().mid(0, 2), QStringList({"LSZH", "LSMD"})) << typed;
    }
    // Typed without the accent, the search still finds a code starting with "SB".
    chooser.setSearchText("sao paulo");
    EXPECT_EQ(chooser.listedCodes().value(0).left(2), "SB") << "São Paulo, Brazil";
}

TEST(BoardWindow, KeepsItsSettingsInASectionOfItsOwn) {
    {
        BoardFixture f;
        f.window->setAirport("LSZH");
        f.window->setGmt(true);
        f.window->setLook(Look::Plain);
        f.window->setClosedAfterMinutes(25);
        f.window->setRemarks(true);
        f.window->setTrafficFolders({sourceDir() / "data/demo/traffic"});
        // rfind(..., 0) == 0 means the text starts with the fixture's main section; the board's
        // keys go to a HallBoard section after it.
        const std::string text = quillby::test::readFile(f.settings);
        EXPECT_EQ(text.rfind(BoardFixture::kMainSection, 0), 0u) << text;
        EXPECT_NE(text.find("[HallBoard]"), std::string::npos);
        // Reading the file back must return each value set above.
        const hallview::HallBoardSettings read = hallview::readHallBoardSettings(f.settings);
        EXPECT_EQ(read.airport, "LSZH");
        EXPECT_TRUE(read.gmt);
        EXPECT_TRUE(read.plainLook);
        EXPECT_EQ(read.closedAfterMinutes, 25);
        EXPECT_TRUE(read.remarks);
        ASSERT_EQ(read.trafficFolders.size(), 1u);
    }
}

TEST(BoardWindow, ExportsTheCsvThatTheCommandLinePrints) {
    BoardFixture f;
    f.window->setAirport("LIRF");
    // The same window exports both directions, each compared with the command line's output for
    // the same moment.
    for (const bool arrivals : {false, true}) {
        // The simulator the window finds through the demo's Wine prefix.
        std::vector<std::string> args = {"traffic",   "board",
                                         "--fs-path", (sourceDir() / "data/demo/FS2002").string(),
                                         "--at",      "2026-12-16 09:00",
                                         "--format",  "csv"};
        if (arrivals) {
            args.push_back("--arrivals");
        }
        args.push_back("LIRF");
        args.push_back((sourceDir() / "data/demo/traffic").string());
        const quillby::test::ProcessResult result = quillby::test::runQuillbyCli(
            args, quillby::test::quillbyCliPath().parent_path(), {"WINEPREFIX", "HOME"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::filesystem::path file = f.dir / (arrivals ? "arr.csv" : "dep.csv");
        // The file the window writes must match the command line's standard output byte for byte.
        f.window->exportCsv(QString::fromStdString(file.string()), arrivals);
        EXPECT_EQ(quillby::test::readFile(file), result.out);
        // The remarks travel with the rows ("@" is the demo's fixed arrivals).
        EXPECT_EQ(result.out.substr(0, result.out.find('\n')).substr(result.out.find('\n') - 8),
                  ",remarks");
        // ",@\n" is a row ending in the remarks "@".
        EXPECT_NE(result.out.find(",@\n"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find(arrivals ? "Expected" : "LSZH"), std::string::npos) << result.out;
    }
}

TEST(BoardWindow, ExportsAPdf) {
    BoardFixture f;
    f.window->setAirport("LIRF");
    const std::filesystem::path file = f.dir / "board.pdf";
    f.window->exportPdf(QString::fromStdString(file.string()));
    const std::string pdf = quillby::test::readFile(file);
    // rfind("%PDF", 0) == 0 is a test that the file starts with the PDF signature.
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);

    // Paper is white, dark letters on it; each page says where, when and which page it is.
    const PrintedBoard board = f.window->printed();
    EXPECT_EQ(board.heading.toStdString(),
              "Rome Fiumicino  LIRF / FCO   09:00   Wed 2026-12-16  Europe/Rome, GMT+1:00");
    // A4 landscape is 297 x 210 mm, about 11.69 x 8.27 inches; at 96 dots an inch that is about
    // 1122.5 x 793.7, rounded to 1123 x 794.
    const QSize a4(1123, 794); // A4 landscape at 96 dots an inch, as the PDF is written
    const std::vector<PrintedPage> pages = printedPages(board, QSizeF(a4));
    // At least two pages: departures first, arrivals last.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_FALSE(pages.front().arrivals);
    EXPECT_TRUE(pages.back().arrivals);
    EXPECT_EQ(pageNumberText(2, static_cast<int>(pages.size())),
              QString("Page 2 of %1").arg(pages.size()));
    QImage image(a4, QImage::Format_RGB32);
    // The image starts black, so any white counted below was painted by the page.
    image.fill(Qt::black);
    {
        QPainter p(&image);
        paintPrintedPage(p, QRectF(QPointF(0, 0), QSizeF(a4)), board, pages.front(), 1,
                         static_cast<int>(pages.size()));
    }
    int white = 0;
    int dark = 0;
    // Every second pixel each way is sampled: 561 x 397 = 222,717 points, of which more than 70%
    // must be white and more than 1,113 (all / 200) dark.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const int grey = qGray(image.pixel(x, y));
            white += grey > 240 ? 1 : 0;
            dark += grey < 80 ? 1 : 0;
        }
    }
    const int all = (image.width() / 2) * (image.height() / 2);
    EXPECT_GT(white, all * 7 / 10) << "mostly white";
    EXPECT_GT(dark, all / 200) << "with dark letters";
}

// A PDF that cannot be written says why, as the CSV exports do, and leaves the earlier one: to a
// named pipe (refused at once, never waiting for a reader), into a read-only folder, onto a full
// disk; by Export as PDF and by printing to a file.
TEST(BoardWindow, APdfThatCannotBeWrittenSaysWhyAndLeavesTheEarlierOne) {
    BoardFixture f;
    f.window->setAirport("LIRF");
    // An earlier good PDF, which every failed attempt below must leave byte for byte.
    const std::filesystem::path earlier = f.dir / "earlier.pdf";
    f.window->exportPdf(QString::fromStdString(earlier.string()));
    const std::string before = quillby::test::readFile(earlier);
    ASSERT_EQ(before.rfind("%PDF", 0), 0u);
    const std::filesystem::path pipe = f.dir / "pipe.pdf";
    // mkfifo makes a named pipe with mode 0600; it must be created, or the pipe case proves
    // nothing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    struct Case {
        const char* name;
        std::filesystem::path file;
        // Empty for the pipe, where the file system itself refuses; otherwise the step and the
        // errno to fail with.
        std::optional<InjectedWriteFailure> failure;
        std::string reason;
    };
    const Case cases[] = {
        {"named pipe", pipe, std::nullopt, "create file \"%s\". It is not a regular file."},
        {"read-only folder", earlier, InjectedWriteFailure{WriteStep::Create, EACCES},
         "create file \"%s\". Access is denied."},
        {"write-protected disk", earlier, InjectedWriteFailure{WriteStep::Create, EROFS},
         "create file \"%s\". The media is write protected."},
        {"full disk", earlier, InjectedWriteFailure{WriteStep::Write, ENOSPC},
         "write file \"%s\". There is not enough space on the disk."},
    };
    for (const Case& c : cases) {
        // The reason's "%s" is replaced with the file's path: "Cannot create file \"<path>\".
        // Access is denied."
        std::string expected = std::string("Cannot ") + c.reason;
        expected.replace(expected.find("%s"), 2, c.file.string());
        // Each case is tried twice: by Export as PDF and by printing to a file.
        for (const bool printed : {false, true}) {
            // The injected failure is set only around the one call and cleared before the checks,
            // so reading the earlier file and the later cases run without it.
            injectWriteFailure(c.failure);
            const std::string message = quillby::test::messageOf([&] {
                if (printed) {
                    QPrinter printer;
                    printer.setOutputFileName(QString::fromStdString(c.file.string()));
                    printBoard(printer, f.window->printed());
                } else {
                    f.window->exportPdf(QString::fromStdString(c.file.string()));
                }
            });
            injectWriteFailure(std::nullopt);
            EXPECT_EQ(message, expected) << c.name << (printed ? ", printed" : ", exported");
            EXPECT_EQ(quillby::test::readFile(earlier), before) << c.name;
            // No file beyond the three expected is left in the folder after a failure.
            EXPECT_EQ(quillby::test::filesIn(f.dir.path()),
                      (std::vector<std::string>{"earlier.pdf", "pipe.pdf", "tavro.ini"}))
                << c.name << ": no temporary file is left";
        }
    }

    // Printed to a file that can be written, the PDF replaces the earlier one whole.
    QPrinter printer;
    printer.setOutputFileName(QString::fromStdString(earlier.string()));
    printBoard(printer, f.window->printed());
    const std::string pdf = quillby::test::readFile(earlier);
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    // "%%EOF" must be within the last eight bytes: the PDF was written to its end.
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);
}

// A handler that fails, for memory or otherwise, shows why and leaves the board as it was; the
// window goes on.
TEST(BoardWindow, AHandlerThatFailsShowsWhyAndKeepsTheLastBoard) {
    // Set by a case to throw when the clock is read; empty means the clock reads as usual.
    std::function<void()> failure;
    QStringList errors;
    BoardFixture f({}, true, [&](BoardOptions& options) {
        // The fixture's own clock is copied into the lambda, while failure is captured by
        // reference, so setting it later takes effect on the next reading.
        options.clock = [inner = options.clock, &failure] {
            if (failure) {
                failure();
            }
            return inner();
        };
        // Errors are collected instead of shown, so the test is not stopped by a message box.
        options.reportError = [&errors](QWidget*, const QString& message) { errors << message; };
    });
    f.window->setAirport("LIRF");
    f.window->show();
    const std::vector<std::string> before = times(f.window->departures());
    ASSERT_FALSE(before.empty());
    QAction* computersClock = nullptr;
    // The item is found by its text; if several match, the last one wins.
    for (QAction* action : f.window->findChildren<QAction*>()) {
        computersClock = action->text() == "&Computer's Clock" ? action : computersClock;
    }
    ASSERT_NE(computersClock, nullptr);

    struct Case {
        std::function<void()> failure;
        QString message;
    };
    const Case cases[] = {
        {[] { throw std::bad_alloc(); },
         "The board of LIRF is too large: there is not enough memory to show it"},
        {[] { throw Error("The clock cannot be read"); }, "The clock cannot be read"},
    };
    for (const Case& c : cases) {
        errors.clear();
        // The failure is armed only for the trigger and cleared at once, so the checks below read
        // the clock normally.
        failure = c.failure;
        computersClock->trigger();
        failure = nullptr;
        // Exactly one message per failure: bad_alloc becomes a memory message naming the airport,
        // and an Error keeps its own text.
        EXPECT_EQ(errors, QStringList{c.message});
        // The rows are those from before the failed rebuild.
        EXPECT_EQ(times(f.window->departures()), before);
        EXPECT_TRUE(f.window->isVisible());
    }
}

TEST(BoardWindow, ShowsTheRotationOfTheAircraftOfARow) {
    BoardFixture f;
    f.window->setAirport("LIRF");
    ASSERT_FALSE(f.window->departures().lines().empty());
    const hallview::BoardLine line = f.window->departures().lines()[0];
    // The dialog is returned owned, so the test reads it without showing it, and it is deleted at
    // scope end.
    const std::unique_ptr<QDialog> dialog = f.window->rotationDialog(line.occurrence);
    EXPECT_TRUE(dialog->windowTitle().contains(QString::fromStdString(line.registration)));
    const auto* table = dialog->findChild<QTableWidget*>("rotation");
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->rowCount(), 2);
    // In Rome's time as the board, the airports with their names, the aircraft named.
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Days (Europe/Rome)");
    bool found = false;
    // Column 5 holds the flight, column 1 the time, column 2 the airport as code, two spaces and
    // name; one row must match the board's first line.
    for (int row = 0; row < table->rowCount(); ++row) {
        found = found || (table->item(row, 5)->text().toStdString() == line.flight &&
                          table->item(row, 2)->text() == "LIRF  Rome Fiumicino" &&
                          table->item(row, 1)->text().toStdString() == line.time);
    }
    EXPECT_TRUE(found) << line.flight << " " << line.time;
    const auto* aircraft = dialog->findChild<QLabel*>("aircraft");
    ASSERT_NE(aircraft, nullptr);
    EXPECT_EQ(aircraft->text().toStdString(),
              line.registration + ": " + line.aircraft + ", " + line.airline);
    // Only a dialog built after the switch to GMT is checked; it must head its days with GMT.
    f.window->setGmt(true);
    const std::unique_ptr<QDialog> gmt = f.window->rotationDialog(line.occurrence);
    EXPECT_EQ(gmt->findChild<QTableWidget*>("rotation")->horizontalHeaderItem(0)->text(),
              "Days (GMT)");
}

TEST(BoardWindow, TellsAMissingFolderAndAnUnreadableLineWithoutFailing) {
    quillby::test::TempDir traffic;
    // A weekly plan with day-prefixed times, then a line that is not a plan at all.
    traffic.write("FlightPlans_X.txt",
                  "AC#1,I-TEST,100%,WEEK,IFR,0/08:00:00,0/09:00:00,100,F,777,LSZH,"
                  "0/10:00:00,0/11:00:00,100,F,778,LIRF\r\nnot a flight plan\r\n");
    traffic.write("Aircraft_X.txt", "AC#1,450,\"Airbus A320-200 Swissair\"\r\n");
    {
        // One plan gives two legs, hence "2 leg occurrences", and the unreadable line is skipped
        // and counted.
        BoardFixture f({traffic.path()});
        // Its airports are placed by Quillby's list: no warning beside the line skipped.
        EXPECT_TRUE(f.window->statusText().contains(
            "2 leg occurrences; 1 line skipped: View > Reading Problems"))
            << f.window->statusText().toStdString();
        ASSERT_NE(f.window->source()->traffic, nullptr);
        const auto& diagnostics = f.window->source()->traffic->reading.diagnostics;
        ASSERT_FALSE(diagnostics.empty());
        // The diagnostic names the file and its second line, where the bad text is.
        EXPECT_NE(diagnostics.front().text().find("FlightPlans_X.txt:2"), std::string::npos)
            << diagnostics.front().text();
    }
    {
        BoardFixture f({traffic.path()});
        // The traffic folder, used as the simulator folder, has no aircraft folder, and the status
        // says so.
        f.window->setSimulatorFolder(QString::fromStdString(traffic.path().string()));
        ASSERT_NE(f.window->source()->traffic, nullptr);
        EXPECT_TRUE(f.window->statusText().contains("has no aircraft folder"))
            << f.window->statusText().toStdString();
    }
    {
        // A folder that does not exist leaves the board empty and the status counting one folder
        // not read.
        BoardFixture f({traffic / "no such folder"});
        EXPECT_EQ(f.window->statusText(), "No traffic folder or file could be read; 1 folder or "
                                          "file not read: View > Reading Problems");
        EXPECT_TRUE(f.window->departures().lines().empty());
    }
}

// The item of the menus, their submenus too, with this text.
QAction* menuItem(const QList<QAction*>& actions, const QString& text) {
    // Depth first: each item's own text is checked before its submenu, in menu order, so the first
    // match in that order is returned.
    for (QAction* action : actions) {
        if (action->text() == text) {
            return action;
        }
        if (action->menu() != nullptr) {
            if (QAction* found = menuItem(action->menu()->actions(), text)) {
                return found;
            }
        }
    }
    // Null when no item has the text; callers that trigger the result at once rely on the item
    // being there.
    return nullptr;
}

QAction* problemsAction(BoardWindow& window) {
    // The "..." is part of the text to match.
    return menuItem(window.menuBar()->actions(), "&Reading Problems...");
}

// A remembered folder on a drive that is not plugged in empties nothing: the folders that are
// there are shown, and the others are listed under View > Reading Problems.
TEST(BoardWindow, ShowsTheFoldersThatAreThereAndListsTheOthersAsReadingProblems) {
#ifdef _WIN32
    // The unreadable folder below is a symbolic link to itself, a POSIX device.
    GTEST_SKIP() << "a folder that cannot be read is made of a POSIX link that loops";
#endif
    quillby::test::TempDir elsewhere;
    // A link named loop that points at itself, so following it never ends.
    std::filesystem::create_directory_symlink(elsewhere / "loop", elsewhere / "loop");
    BoardFixture f(
        {elsewhere / "usb/traffic", sourceDir() / "data/demo/traffic", elsewhere / "loop"});
    f.window->setAirport("LIRF");
    ASSERT_FALSE(f.window->departures().lines().empty());
    EXPECT_EQ(f.window->departures().lines()[0].flight, "1731");
    EXPECT_TRUE(f.window->statusText().startsWith("2 set(s), "))
        << f.window->statusText().toStdString();
    QAction* problems = problemsAction(*f.window);
    ASSERT_NE(problems, nullptr);
    // The item is enabled because there are problems to list.
    EXPECT_TRUE(problems->isEnabled());
    const std::unique_ptr<QDialog> dialog = f.window->readingProblemsDialog();
    const auto* text = dialog->findChild<QPlainTextEdit*>("problems");
    ASSERT_NE(text, nullptr);
    const std::string listed = text->toPlainText().toStdString();
    // Each problem line names the path, the cause and "not read", in the order the folders were
    // given.
    EXPECT_TRUE(listed.starts_with(
        (elsewhere / "usb/traffic").string() + ": no such folder or file; not read\n" +
        (elsewhere / "loop").string() + ": it is a link that loops; not read\n"))
        << listed;
}

TEST(BoardWindow, ReadsInTheBackgroundAndAgainWhenAFileChanges) {
    quillby::test::TempDir traffic;
    const std::string plan = "AC#1,I-TEST,100%,24Hr,IFR,08:00:00,09:00:00,100,F,777,LSZH,"
                             "10:00:00,11:00:00,100,F,778,LIRF\r\n";
    traffic.write("FlightPlans_X.txt", plan);
    traffic.write("Aircraft_X.txt", "AC#1,450,\"Airbus A320-200 Swissair\"\r\n");
    // false: the fixture does not wait, so the test waits for the first loaded signal.
    BoardFixture f({traffic.path()}, false);
    QSignalSpy loaded(f.window.get(), &BoardWindow::loaded);
    ASSERT_TRUE(loaded.wait(10000));
    f.window->setAirport("LIRF");
    ASSERT_EQ(f.window->departures().lines().size(), 1u);
    EXPECT_EQ(f.window->departures().lines()[0].flight, "777");
    {
        // Appended in binary so the CR LF ending is kept; the new plan's flight is 999.
        std::ofstream out(traffic / "FlightPlans_X.txt", std::ios::binary | std::ios::app);
        out << "AC#1,I-TEST2,100%,24Hr,IFR,08:20:00,09:00:00,100,F,999,LSZH,"
               "10:00:00,11:00:00,100,F,998,LIRF\r\n";
    }
    // A second loaded signal means the changed file was read again, with no call from the test.
    ASSERT_TRUE(loaded.wait(10000));
    bool found = false;
    for (const hallview::BoardLine& line : f.window->departures().lines()) {
        found = found || line.flight == "999";
    }
    EXPECT_TRUE(found);
}

} // namespace
} // namespace quillby::hall::test

namespace quillby::hall::test {
namespace {

// Only the window's own actions are searched, not those of the menus, so a match works with the
// menu bar hidden.
QAction* actionWithKey(QWidget& window, const QKeySequence& key) {
    for (QAction* action : window.actions()) {
        if (action->shortcut() == key) {
            return action;
        }
    }
    return nullptr;
}

TEST(BoardWindow, F11ShowsTheBoardAloneOnTheFullScreenAndBack) {
    BoardFixture f;
    f.window->show();
    f.window->activateWindow();
    // The window must be active for key clicks to reach its shortcuts.
    QApplication::setActiveWindow(f.window.get());
    // Z switches GMT: the first press turns it on, the second, below, turns it off again.
    QTest::keyClick(f.window.get(), Qt::Key_Z);
    EXPECT_TRUE(f.window->settings().gmt) << "menu bar shown";
    QTest::keyClick(f.window.get(), Qt::Key_Z);
    QAction* fullScreen = actionWithKey(*f.window, QKeySequence(Qt::Key_F11));
    ASSERT_NE(fullScreen, nullptr);
    // Full screen hides the menu bar and the status bar.
    fullScreen->trigger();
    EXPECT_TRUE(f.window->windowState() & Qt::WindowFullScreen);
    EXPECT_FALSE(f.window->menuBar()->isVisible());
    EXPECT_FALSE(f.window->statusBar()->isVisible());
    // The other keys still work without the menu bar.
    ASSERT_NE(actionWithKey(*f.window, QKeySequence(Qt::Key_Z)), nullptr);
    f.window->activateWindow();
    QTest::keyClick(f.window.get(), Qt::Key_Z);
    EXPECT_TRUE(f.window->settings().gmt);
    EXPECT_TRUE(f.window->clockText().endsWith("Z"));
    // The same action leaves full screen and brings the menu bar back.
    fullScreen->trigger();
    EXPECT_FALSE(f.window->windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(f.window->menuBar()->isVisible());
}

} // namespace
} // namespace quillby::hall::test

namespace quillby::hall::test {
namespace {

TEST(BoardWindow, SetsTheMomentOnTheAirportsClockAndRunsItAtAPace) {
    BoardFixture f;
    f.window->setAirport("LIRF");
    // An empty string means the moment was accepted.
    EXPECT_EQ(f.window->setMomentOnBoardClock(QDate(2026, 12, 16), QTime(9, 20)), QString());
    EXPECT_EQ(f.window->clockText(), "09:20");
    // 09:20 in Rome in December is 08:20 GMT, as Rome is GMT+1 in winter.
    EXPECT_EQ(f.window->clock().nowSeconds(), zones::gmtSeconds(2026, 12, 16, 8, 20));
    // At pace 10, each computer minute is ten board minutes: one minute on gives 09:20 + 10 =
    // 09:30.
    f.window->clock().setPace(10);
    f.nowMs += 60 * 1000; // a minute of the computer: ten of the board
    f.window->refresh();
    EXPECT_EQ(f.window->clockText(), "09:30");
    // The hour the clocks go forward in Rome does not occur.
    EXPECT_TRUE(f.window->setMomentOnBoardClock(QDate(2026, 3, 29), QTime(2, 30))
                    .contains("does not occur in Europe/Rome"));
    f.window->setGmt(true);
    // GMT has no such jump, so the same date and time are accepted.
    EXPECT_EQ(f.window->setMomentOnBoardClock(QDate(2026, 3, 29), QTime(2, 30)), QString());
    EXPECT_EQ(f.window->clockText(), "02:30Z");
}

} // namespace
} // namespace quillby::hall::test

namespace quillby::hall::test {
namespace {

// Alt and a letter reach one item of a menu only when no other item of it underlines the same.
void expectUniqueMnemonics(const QList<QAction*>& actions, const std::string& where) {
    // Letters taken in this menu only; each submenu is checked with a map of its own.
    std::map<QChar, QString> taken;
    for (QAction* action : actions) {
        const QString text = action->text();
        for (qsizetype at = text.indexOf('&'); at >= 0 && at + 1 < text.size();
             at = text.indexOf('&', at + 2)) {
            if (text[at + 1] != '&') {
                // Letters are compared upper-cased; emplace returns false, with the earlier item,
                // when the letter is already taken.
                const auto [seen, fresh] = taken.emplace(text[at + 1].toUpper(), text);
                EXPECT_TRUE(fresh) << where << ": \"" << text.toStdString() << "\" and \""
                                   << seen->second.toStdString() << "\"";
                // Only an item's first mnemonic counts.
                break;
            }
        }
        if (action->menu() != nullptr) {
            // The path, such as "menu bar > &View", tells which menu repeats a letter.
            expectUniqueMnemonics(action->menu()->actions(), where + " > " + text.toStdString());
        }
    }
}

// The remarks leave the main columns: the plain table shows them when View > Remarks is checked,
// remembered; the split-flap look never.
TEST(BoardWindow, ShowsTheRemarksColumnOfThePlainTableWhenAsked) {
    BoardFixture f;
    f.window->setAirport("LIRF");
    f.window->setLook(Look::Plain);
    // True when the departures' placed columns include the remarks column.
    const auto shown = [&f] {
        for (const PlacedColumn& placed : f.window->departures().metrics().columns) {
            if (kHallColumns[placed.column].id == HallColumnId::kRemarks) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(shown());
    QAction* remarks = menuItem(f.window->menuBar()->actions(), "Re&marks");
    ASSERT_NE(remarks, nullptr);
    ASSERT_TRUE(remarks->isCheckable());
    // Triggering the checkable item checks it, shows the column and saves the choice.
    remarks->trigger();
    EXPECT_TRUE(remarks->isChecked());
    EXPECT_TRUE(shown());
    EXPECT_TRUE(hallview::readHallBoardSettings(f.settings).remarks);
    // The split-flap look leaves the remarks out even while the item is checked.
    f.window->setLook(Look::SplitFlap);
    EXPECT_FALSE(shown());
}

TEST(BoardWindow, EachMenuUnderlinesEachLetterOnce) {
    BoardFixture f;
    // At least four menus, so there is something to check.
    ASSERT_GE(f.window->menuBar()->actions().size(), 4);
    expectUniqueMnemonics(f.window->menuBar()->actions(), "menu bar");
}

TEST(BoardWindow, KeysSwitchTheLookTurnPagesAndLeaveTheFullScreen) {
    PagedBoard board;
    BoardFixture& f = board.f;
    f.window->activateWindow();
    QApplication::setActiveWindow(f.window.get());

    // Ctrl+2 chooses the plain table, and the choice is saved; Ctrl+1 goes back to the split-flap
    // look.
    QTest::keyClick(f.window.get(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(f.window->look(), Look::Plain);
    EXPECT_TRUE(f.window->settings().plainLook);
    QTest::keyClick(f.window.get(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(f.window->look(), Look::SplitFlap);
    EXPECT_TRUE(menuItem(f.window->menuBar()->actions(), "&Split-Flap Look")->isChecked());

    const BoardPanel& departures = f.window->departures();
    // Three pages or more, so going back past page 0 to the last page differs from going to page
    // 1.
    ASSERT_GE(departures.pages(), 3);
    QTest::keyClick(f.window.get(), Qt::Key_PageDown);
    EXPECT_EQ(departures.page(), 1);
    // Two PageUps from page 1 go to 0, then wrap to the last page.
    QTest::keyClick(f.window.get(), Qt::Key_PageUp);
    QTest::keyClick(f.window.get(), Qt::Key_PageUp);
    EXPECT_EQ(departures.page(), departures.pages() - 1) << "back from the first to the last";

    f.window->setFullScreen(true);
    EXPECT_TRUE(f.window->isFullScreen());
    EXPECT_FALSE(f.window->menuBar()->isVisible());
    f.window->activateWindow();
    // Escape leaves full screen and shows both the menu bar and the status bar again.
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    EXPECT_FALSE(f.window->isFullScreen());
    EXPECT_TRUE(f.window->menuBar()->isVisible());
    EXPECT_TRUE(f.window->statusBar()->isVisible());
}

TEST(BoardWindow, PaceMenuChecksThePaceInForce) {
    BoardFixture f;
    const QList<QAction*> menus = f.window->menuBar()->actions();
    // Lists which of the six pace items are checked; menuItem is dereferenced at once, so each
    // item must exist.
    const auto checked = [&menus] {
        QStringList paces;
        for (const char* pace : {"1x", "2x", "4x", "10x", "30x", "60x"}) {
            if (menuItem(menus, pace)->isChecked()) {
                paces << pace;
            }
        }
        return paces;
    };
    EXPECT_EQ(checked(), QStringList{"1x"});
    menuItem(menus, "10x")->trigger();
    EXPECT_EQ(f.window->clock().pace(), 10);
    EXPECT_EQ(checked(), QStringList{"10x"});
    // Back to the computer's clock is back to its pace too.
    menuItem(menus, "&Computer's Clock")->trigger();
    EXPECT_EQ(checked(), QStringList{"1x"});
    // A pace set on the clock directly shows in the menu after a refresh.
    f.window->clock().setPace(4);
    f.window->refresh();
    EXPECT_EQ(checked(), QStringList{"4x"});
    // 3x has no item, so none is checked.
    f.window->clock().setPace(3);
    f.window->refresh();
    EXPECT_EQ(checked(), QStringList());
}

// The command line's airport and look show at once and are not remembered for them alone.
TEST(BoardWindow, StartsOnTheCommandLinesAirportAndLook) {
    // The command line's code is given in lower case and shows upper-cased.
    BoardFixture f({}, true, [](BoardOptions& options) {
        options.airport = "lszh";
        options.look = Look::Plain;
    });
    EXPECT_EQ(f.window->airport(), "LSZH");
    EXPECT_TRUE(f.window->airportTitle().contains("LSZH"))
        << f.window->airportTitle().toStdString();
    EXPECT_EQ(f.window->look(), Look::Plain);
    EXPECT_TRUE(menuItem(f.window->menuBar()->actions(), "&Plain Table")->isChecked());
    // The settings file holds only the main section: nothing from the command line was written.
    EXPECT_EQ(quillby::test::readFile(f.settings), BoardFixture::kMainSection);
}

} // namespace
} // namespace quillby::hall::test

namespace quillby::hall::test {
namespace {

TEST(BoardWindow, OpensWithinTheScreenAndRemembersWhereItWasLeft) {
    // Each case is a wanted rectangle and where fitOnScreen must put it on an 800 x 480 screen.
    const struct {
        QRect wanted;
        QRect fitted;
    } cases[] = {
        {{0, 0, 1366, 768}, {0, 0, 800, 480}},        // larger than the screen
        {{500, 300, 400, 300}, {400, 180, 400, 300}}, // partly off its right and bottom
        {{-900, 10, 400, 300}, {0, 10, 400, 300}},    // on a screen unplugged since
        {{100, 50, 400, 300}, {100, 50, 400, 300}},   // fits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fitOnScreen(c.wanted, QRect(0, 0, 800, 480)), c.fitted)
            << c.wanted.x() << "," << c.wanted.y();
    }
    // The test's screen, whose available area must contain the window opened with default
    // settings.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    BoardFixture f;
    EXPECT_TRUE(screen.contains(f.window->geometry()))
        << "the offscreen screen is smaller than 1366 x 768";
    f.window->show();
    f.window->resize(640, 400);
    // The position is taken relative to the screen's top-left, 30 and 20 pixels in.
    f.window->move(screen.topLeft() + QPoint(30, 20));
    QApplication::processEvents();
    // The geometry before full screen is what must be saved, not the full-screen one.
    const QRect left = f.window->geometry();
    QAction* fullScreen = actionWithKey(*f.window, QKeySequence(Qt::Key_F11));
    ASSERT_NE(fullScreen, nullptr);
    fullScreen->trigger();
    // Closing saves the window's last normal geometry and that it was in full screen.
    f.window->close();
    const hallview::HallBoardSettings saved = hallview::readHallBoardSettings(f.settings);
    EXPECT_EQ(QRect(saved.windowX, saved.windowY, saved.windowWidth, saved.windowHeight), left);
    EXPECT_TRUE(saved.fullScreen);

    // A second window reads the same settings file and must open where the first was left.
    BoardFixture next({}, true, [&f](BoardOptions& options) { options.settingsFile = f.settings; });
    EXPECT_EQ(next.window->geometry(), left);
    // showAsLeft restores full screen as well as the position.
    next.window->showAsLeft();
    EXPECT_TRUE(next.window->isFullScreen());
}

} // namespace
} // namespace quillby::hall::test
