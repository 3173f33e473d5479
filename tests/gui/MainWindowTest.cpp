// The main window, driven through its menus and controls as a user drives it.
#include "GuiFixture.h"
#include "gui/AirportChooser.h"
#include "gui/TPagesDlg.h"
#include "gui/TVersionAwareAbout.h"
#include "platform/FileIo.h"
#include "support/AircraftFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

namespace quillby::gui::test {
namespace {

// Turns a menu's actions into their texts, with "-" for each separator, so a whole menu,
// separators and order included, can be compared in one expectation.
QStringList menuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions()) {
        texts << (a->isSeparator() ? "-" : a->text());
    }
    return texts;
}

// Checks the window as construction leaves it, before show() runs: fixed geometries, an unchosen
// direction, a disabled link button, and placeholder texts that showing replaces.
TEST(MainWindow, HasItsControlsMenuAndColumns) {
    GuiFixture f;
    f.writeAirports();
    TForm1& w = f.makeWindow();
    EXPECT_EQ(w.windowTitle(), "Quillby for FS2002");
    EXPECT_EQ(child<QGroupBox>(w, "RadioGroup1")->title(), " TimeTable ");
    EXPECT_EQ(w.radioItemIndex(), -1) << "no direction before the window is shown";
    const auto* link = child<QPushButton>(w, "Button1");
    EXPECT_FALSE(link->isEnabled());
    EXPECT_EQ(link->text(), "Link to FS");
    EXPECT_EQ(child<QLabel>(w, "StaticText2")->text(), "DATETIME");
    const auto* grid = child<QTableView>(w, "DBGrid1");
    EXPECT_EQ(grid->geometry(), QRect(0, 72, 689, 354));
    EXPECT_EQ(child<AirportChooser>(w, "DBLookupComboBox1")->geometry(), QRect(280, 0, 161, 24));
    EXPECT_EQ(menuTexts(child<QMenu>(w, "File1")),
              (QStringList{"Load  FlighPlans", "Print TimeTable", "-", "Exit"}));
    EXPECT_EQ(menuTexts(child<QMenu>(w, "Convert1")), (QStringList{"FlightPlan", "Aircraft"}));
    EXPECT_EQ(menuTexts(child<QMenu>(w, "Options1")), (QStringList{"General"}));
    EXPECT_EQ(menuTexts(child<QMenu>(w, "Help1")), (QStringList{"About"}));
    EXPECT_EQ(visibleColumnTitles(w), (QStringList{"AIRLINE", "FLIGHT", "FROM", "TO", "TIME_ARR",
                                                   "TIME DEP.", "TIME EFF.", "NOTE"}));
    // The widths are read by model column index; the first column and the two time-effect columns
    // are the wide ones.
    EXPECT_EQ(grid->columnWidth(0), 76);
    EXPECT_EQ(grid->columnWidth(5), 142);
    EXPECT_EQ(grid->columnWidth(6), 140);
    EXPECT_EQ(child<QLabel>(w, "StatusPanel0")->text(), "GMT:");
    EXPECT_EQ(child<QLabel>(w, "StatusPanel1")->text(), "DSF:");
    // The fixture collects error messages instead of showing boxes, so an empty list means
    // construction reported nothing; joining them makes any failure readable.
    EXPECT_TRUE(f.errors.isEmpty()) << f.errors.join("\n").toStdString();

    child<QAction>(w, "PrintTimeTable1")->trigger(); // does nothing
    EXPECT_TRUE(f.errors.isEmpty());
}

// The grid must grow by exactly the amount the window grows, so it is anchored to all four sides
// of the free area.
TEST(MainWindow, GridAndStatusBarFollowAnEnlargedWindow) {
    GuiFixture f;
    f.writeAirports();
    TForm1& w = f.makeWindow();
    w.show();
    const auto* grid = child<QTableView>(w, "DBGrid1");
    const QRect before = grid->geometry();
    w.resize(w.width() + 200, w.height() + 100);
    // The resize is delivered through events, so they are processed before the grid's size is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->width(), before.width() + 200);
    EXPECT_EQ(grid->height(), before.height() + 100);
}

TEST(MainWindow, ShowingItChoosesDeparturesFillsThePanelsAndPlacesTheDefaultAirport) {
    GuiFixture f;
    f.writeAirports();
    // Settings are written with CRLF line ends, as the program itself writes them.
    f.dir.write("config/tavro.ini", "[Airport]\r\ndefault=LSZH\r\n");
    TForm1& w = f.makeWindow();
    // The default airport is read during construction, before the window is shown.
    EXPECT_EQ(w.settings().DefaultAirport, "LSZH");
    w.show();
    // Showing the window selects the first item, Departures.
    EXPECT_EQ(w.radioItemIndex(), 0);
    // The date is month/day/year, with a two-digit year.
    EXPECT_EQ(child<QLabel>(w, "StaticText2")->text(), "12/09/26 14:05:03");
    EXPECT_EQ(child<QLabel>(w, "StatusPanel0")->text(), "GMT:1");
    EXPECT_EQ(child<QLabel>(w, "StatusPanel1")->text(), "DST:ON");
    EXPECT_EQ(child<QLabel>(w, "StatusPanel2")->text(), "");
    // The stored code LSZH is shown by its name in the chooser.
    EXPECT_EQ(child<AirportChooser>(w, "DBLookupComboBox1")->currentText(), "Z\u00fcrich");
    // The first query ran before the airport was placed, with no airport.
    EXPECT_EQ(w.ClientDataSet1.filter().expression(),
              "ICAO_CODE_DEP = '' AND SCHEDULING_DEP LIKE '%3%'");
    // Departures hide the FROM and TIME_ARR columns that the full list in the first test has.
    EXPECT_EQ(visibleColumnTitles(w),
              (QStringList{"AIRLINE", "FLIGHT", "TO", "TIME DEP.", "TIME EFF.", "NOTE"}));

    // The clock moves to one second before midnight. Timer1Timer is called directly so the label
    // updates without waiting for the timer.
    f.clock.set({2026, 12, 9, 23, 59, 59, 3});
    w.Timer1Timer();
    EXPECT_EQ(child<QLabel>(w, "StaticText2")->text(), "12/09/26 23:59:59");
}

TEST(MainWindow, ShowsTodaysDeparturesAndArrivalsOfTheChosenAirport) {
    GuiFixture f;
    TForm1& w = f.showLoadedWindow();
    // The fixture's loaded window has both tables, but no rows show until an airport is chosen.
    EXPECT_TRUE(gridRows(w).isEmpty()) << "no airport chosen yet";

    chooseAirport(child<AirportChooser>(w, "DBLookupComboBox1"), "Roma Fiumicino");
    // Each row reads airline, flight, other airport, time, effective time and note. These are
    // departures from LIRF on the fixture's weekday.
    EXPECT_EQ(gridRows(w), (QStringList{"Swiss | LX1727 | Z\u00fcrich | 07:05 |  | ",
                                        "Alitalia | AZ202 | London Heathrow | 09:40 |  | "}));

    // Clicking the second item switches the same airport's board to arrivals.
    child<QRadioButton>(w, "RadioGroup1Item1")->click();
    EXPECT_EQ(w.radioItemIndex(), 1);
    EXPECT_EQ(visibleColumnTitles(w),
              (QStringList{"AIRLINE", "FLIGHT", "FROM", "TIME_ARR", "TIME EFF.", "NOTE"}));
    EXPECT_EQ(gridRows(w),
              (QStringList{"Alitalia | AZ2011 | Milano Malpensa | 09:40 |  | ",
                           "British Airways | BA548 | London Heathrow | 10:20 |  | "}));

    // The next day's board comes with the next choice, also of the airport already shown.
    f.clock.set({2026, 12, 14, 8, 0, 0, 1});
    // Moving the clock alone does not run the query again: the rows of the former day stay.
    EXPECT_EQ(gridRows(w).size(), 2);
    // Choosing the same airport again reruns the query with weekday 1. Only BA548, which flies
    // every day, is left.
    chooseAirport(child<AirportChooser>(w, "DBLookupComboBox1"), "Roma Fiumicino");
    EXPECT_EQ(gridRows(w),
              (QStringList{"British Airways | BA548 | London Heathrow | 10:20 |  | "}));
    EXPECT_TRUE(f.errors.isEmpty()) << f.errors.join("\n").toStdString();
}

// Keyboard search in the chooser matches a name's beginning. The key value is the ICAO code behind
// the shown name.
TEST(MainWindow, TypingANamesFirstLettersChoosesTheAirport) {
    GuiFixture f;
    TForm1& w = f.showLoadedWindow();
    auto* chooser = child<AirportChooser>(w, "DBLookupComboBox1");
    chooser->setFocus();
    QTest::keyClicks(chooser, "Rom");
    EXPECT_EQ(chooser->currentText(), "Roma Fiumicino");
    EXPECT_EQ(chooser->keyValue(), "LIRF");
    EXPECT_EQ(gridRows(w).size(), 2) << "the board follows the typed choice";
}

TEST(MainWindow, KeepsTheQueryAcrossLoadsAndOrdersALoadByDepartureTime) {
    GuiFixture f;
    f.writeAirports();
    f.writeFlights();
    TForm1& w = f.makeWindow();
    w.show();
    chooseAirport(child<AirportChooser>(w, "DBLookupComboBox1"), "Roma Fiumicino");
    child<QRadioButton>(w, "RadioGroup1Item1")->click();
    // The direction and airport are kept while no flight data is loaded.
    EXPECT_TRUE(gridRows(w).isEmpty()) << "a query before the load shows nothing";

    // Loading applies the kept query to the new data and sorts by TIME_DEP.
    child<QAction>(w, "LoadFlighPlans1")->trigger();
    EXPECT_EQ(w.ClientDataSet1.indexFieldNames(), "TIME_DEP");
    // BA548 comes before AZ2011 even though it arrives later (10:20 against 09:40), because rows
    // are ordered by departure time.
    EXPECT_EQ(gridRows(w), (QStringList{"British Airways | BA548 | London Heathrow | 10:20 |  | ",
                                        "Alitalia | AZ2011 | Milano Malpensa | 09:40 |  | "}))
        << "arrivals, in order of their departure";
}

// Without Airport.cds, construction reports one error with the full path, then goes on.
TEST(MainWindow, ReportsErrorsAndStaysUsable) {
    GuiFixture f;
    TForm1& w = f.makeWindow();
    ASSERT_EQ(f.errors.size(), 1);
    EXPECT_EQ(f.errors[0],
              QString::fromStdString("Cannot open file \"" + (f.dir / "Airport.cds").string() +
                                     "\". The system cannot find the file specified."));
    // The splash log shows the splash closed before the error box, so the box is not hidden behind
    // it.
    EXPECT_EQ(f.splashLog.back(), "splash gone") << "the splash does not stay over the error";
    EXPECT_EQ(w.settings().DefaultAirport, "");
    w.show();
    // The chooser has nothing to offer, but showing the window still works.
    EXPECT_EQ(child<AirportChooser>(w, "DBLookupComboBox1")->count(), 0);

    // Loading flights without Flight.cds adds one error and does not stop the window.
    child<QAction>(w, "LoadFlighPlans1")->trigger();
    ASSERT_EQ(f.errors.size(), 2);
    EXPECT_TRUE(f.errors[1].endsWith("Flight.cds\". The system cannot find the file specified."))
        << f.errors[1].toStdString();
    // The direction can still be changed, and doing so reports nothing new.
    child<QRadioButton>(w, "RadioGroup1Item1")->click();
    EXPECT_EQ(w.radioItemIndex(), 1);
    EXPECT_EQ(f.errors.size(), 2);
}

TEST(MainWindow, ConvertsThroughTheFileDialogAndShowsProgress) {
    GuiFixture f;
    f.writeAirports();
    TForm1& w = f.makeWindow();
    w.show();

    // Converting flight plans needs the aircraft table. Without it, the error comes before any
    // file dialog, so the fixture records no filter.
    child<QAction>(w, "FlightPlan1")->trigger();
    ASSERT_EQ(f.errors.size(), 1) << "no aircraft table yet";
    EXPECT_TRUE(f.errors[0].endsWith("aircraft.cds\". The system cannot find the file specified."));
    EXPECT_TRUE(f.filters.empty()) << "the dialog is not shown";

    // A simulator with one aircraft folder, as the start-up would have found it.
    quillby::test::writeAircraftFolder(f.dir / "FS2002/aircraft/b737",
                                       {{"Boeing 737-400 Alitalia", "Alitalia"}});
    // These fields are set directly, in place of the start-up's search for the simulator.
    w.FSPath = (f.dir / "FS2002").string();
    w.AircraftFolderList = {"b737"};
    f.dir.write("Aircraft.TXT", "AC#1,0,\"Boeing 737-400 Alitalia\"\r\n");
    // nextFile is the path the fixture's file dialog returns. The recorded filter is the
    // description, then "|", then the file name offered.
    f.nextFile = f.dir / "Aircraft.TXT";
    child<QAction>(w, "Aircraft1")->trigger();
    EXPECT_EQ(f.filters.back(), "Aircraft files (*.txt)|Aircraft.TXT");
    // A successful aircraft conversion writes aircraft.cds and adds no error.
    EXPECT_TRUE(std::filesystem::exists(f.dir / "aircraft.cds"));
    EXPECT_EQ(f.errors.size(), 1) << f.errors.join("\n").toStdString();
#ifndef _WIN32
    // A folder the folder test leaves out for its read-only mark is told, not passed over.
    quillby::test::writeAircraftFolder(f.dir / "FS2002/aircraft/a320",
                                       {{"Airbus A320 Alitalia", "Alitalia"}});
    // The folder is made readable but not writable. The conversion reports this as a counted
    // message instead of silently passing over the folder.
    std::filesystem::permissions(f.dir / "FS2002/aircraft/a320",
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::owner_exec);
    f.nextFile = f.dir / "Aircraft.TXT";
    child<QAction>(w, "Aircraft1")->trigger();
    ASSERT_EQ(f.errors.size(), 2);
    EXPECT_EQ(f.errors[1].toStdString(),
              "1 aircraft folder is left out because it is read-only, hidden or marked "
              "otherwise: the airlines of its aircraft are not in the table.");
    // Write permission is restored so the folder can be removed. The message is dropped so later
    // counts start again from one error.
    std::filesystem::permissions(f.dir / "FS2002/aircraft/a320", std::filesystem::perms::owner_all);
    f.errors.removeLast();
#endif

    // Two aircraft: AC#1 runs every 24 hours with flights 2010 and 2011; AC#2 runs every 12 hours
    // with flights 202 and 203. All times are GMT.
    f.dir.write("FlightPlans.TXT", "AC#1,I-ABCD,50%,24Hr,IFR,06:00:00,07:10:00,240,F,2010,LIMC,08:"
                                   "00:00,09:10:00,240,F,2011,LIRF\r\n"
                                   "AC#2,I-EFGH,50%,12Hr,IFR,10:00:00,12:00:00,310,F,202,EGLL,13:"
                                   "00:00,15:00:00,310,F,203,LIRF\r\n");
    f.nextFile = f.dir / "FlightPlans.TXT";
    child<QAction>(w, "FlightPlan1")->trigger();
    // The conversion adds no error, and the dialog offered the flight-plan filter.
    EXPECT_EQ(f.errors.size(), 1) << f.errors.join("\n").toStdString();
    EXPECT_EQ(f.filters.back(), "FlightPlan files (*.txt)|FlightPlans.TXT");
    const auto* progress = child<QProgressBar>(w, "ProgressBar1");
    // The bar's maximum is the line count, 2. It ends on the last position reported, 1, which is
    // one below the maximum.
    EXPECT_EQ(progress->maximum(), 2);
    EXPECT_EQ(progress->value(), 1);

    // The converted table is loaded and then queried for LIRF departures.
    child<QAction>(w, "LoadFlighPlans1")->trigger();
    chooseAirport(child<AirportChooser>(w, "DBLookupComboBox1"), "Roma Fiumicino");
    // Rome's local time is GMT + 2 all year (its zone has daylight-saving time); AC#2 has no
    // airline in the aircraft table.
    EXPECT_EQ(gridRows(w), (QStringList{" | 202 | London Heathrow | 00:00 |  | ",
                                        "Alitalia | 2010 | Milano Malpensa | 08:00 |  | ",
                                        " | 202 | London Heathrow | 12:00 |  | "}));

    const std::string before = quillby::test::readFile(f.dir / "flight.cds");
    // With no next file, the dialog acts as cancelled.
    f.nextFile.reset();
    child<QAction>(w, "FlightPlan1")->trigger();
    // The table file is compared byte for byte with its state before the cancelled dialog.
    EXPECT_EQ(quillby::test::readFile(f.dir / "flight.cds"), before)
        << "a cancelled dialog writes nothing";
}

TEST(MainWindow, ExitClosesBothTablesThenTheWindowAndWritesTheSettings) {
    GuiFixture f;
    TForm1& w = f.showLoadedWindow();
    // Changing the setting in memory shows that Exit writes the current value, not the value read
    // at start.
    w.settings().DefaultAirport = "LIRF";
    // Exit closes both tables, hides the window and writes the ini file.
    child<QAction>(w, "Exit1")->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.ClientDataSet1.isOpen());
    EXPECT_FALSE(w.ClientDataSet2.isOpen());
    EXPECT_EQ(quillby::test::readFile(f.dir / "config" / "tavro.ini"),
              "[Airport]\r\ndefault=LIRF\r\n");
}

// Closing through the window writes the settings, but unlike Exit it leaves the tables open. No
// ini file existed, so the default is written empty.
TEST(MainWindow, ClosingTheWindowWritesTheSettingsAndLeavesTheTablesOpen) {
    GuiFixture f;
    f.writeAirports();
    TForm1& w = f.makeWindow();
    w.show();
    w.close();
    EXPECT_TRUE(w.ClientDataSet2.isOpen());
    EXPECT_EQ(quillby::test::readFile(f.dir / "config" / "tavro.ini"), "[Airport]\r\ndefault=\r\n");
}

// A settings file that this run did not read (the start-up stopped before it) or could not read
// (a named pipe) is left as it is at close; the second case is reported once, at the start.
TEST(MainWindow, ClosingLeavesASettingsFileThatWasNotRead) {
    const std::string stored = "[Window]\r\nleft=3\r\n[Airport]\r\ndefault=LIRF\r\n";
    {
        GuiFixture f; // no airport list: the start-up stops before the settings
        f.dir.write("config/tavro.ini", stored);
        TForm1& w = f.makeWindow();
        w.show();
        w.close();
        EXPECT_EQ(f.errors.size(), 1u);
        // The file is byte for byte as stored, because the start-up never read it.
        EXPECT_EQ(quillby::test::readFile(f.dir / "config" / "tavro.ini"), stored);
    }
    {
        GuiFixture f;
        f.writeAirports();
        std::filesystem::create_directories(f.dir / "config");
        const auto file = f.dir / "config" / "tavro.ini";
        // A named pipe at the settings path is not a regular file. It is reported once at start
        // and is neither read nor written.
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        TForm1& w = f.makeWindow();
        w.show();
        w.close();
        ASSERT_EQ(f.errors.size(), 1u);
        EXPECT_EQ(f.errors[0].toStdString(),
                  "Cannot open file \"" + file.string() +
                      "\". It is not a regular file. The default airport is not read from it, "
                      "and it is not written when Quillby closes.");
        // The pipe is still a pipe after close: nothing replaced it with a file.
        EXPECT_TRUE(std::filesystem::is_fifo(file));
    }
}

TEST(MainWindow, AboutShowsAFreshBoxEachTime) {
    GuiFixture f;
    f.writeAirports();
    TForm1& w = f.makeWindow();
    std::vector<QString> seen;
    // onModal receives each modal dialog instead of running it. Changing the text shows whether
    // the second trigger reuses the same box.
    f.onModal = [&seen](QDialog& dialog) {
        auto& box = dynamic_cast<TVersionAwareAbout&>(dialog);
        auto* text = child<QTextEdit>(box, "reVersionInfo");
        seen.push_back(box.windowTitle() + "\n" + text->toPlainText());
        text->setPlainText("changed");
    };
    child<QAction>(w, "About1")->trigger();
    child<QAction>(w, "About1")->trigger();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0],
              "Quillby\nBy:   The Quillby developers\n\nQuillby\nFile Version:   0.6.7.7\n");
    // The second box shows the original text, so a new box is built for each trigger.
    EXPECT_EQ(seen[1], seen[0]);
}

TEST(OptionsDialog, ChangesTheDefaultAirportOnlyOnOkWithAnAirportChosen) {
    GuiFixture f;
    f.writeAirports();
    // The spaces around the stored code are trimmed, so LIRF is found and shown as Roma Fiumicino
    // in the options box.
    f.dir.write("config/tavro.ini", "[Airport]\r\ndefault=  LIRF  \r\n");
    TForm1& w = f.makeWindow();
    TPagesDlg options(w);
    w.setOptionsDialog(&options);
    w.show();
    auto* airport = child<AirportChooser>(options, "DBLookupComboBox1");
    auto* ok = child<QPushButton>(options, "OKBtn");
    QAction* general = child<QAction>(w, "General1");
    EXPECT_EQ(airport->currentText(), "Roma Fiumicino");

    // A second trigger while the box is open leaves one non-modal dialog showing.
    general->trigger();
    general->trigger();
    EXPECT_TRUE(options.isVisible());
    EXPECT_FALSE(options.isModal());
    chooseAirport(airport, "London Heathrow");
    // Cancel hides the box and leaves the default airport unchanged.
    QTest::mouseClick(child<QPushButton>(options, "CancelBtn"), Qt::LeftButton);
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(w.settings().DefaultAirport, "LIRF") << "Cancel changes nothing";

    general->trigger();
    // The options box is reused, so the choice made before Cancel is still there.
    EXPECT_EQ(airport->currentText(), "London Heathrow") << "the box kept its choice";
    child<QLineEdit>(options, "CloseMin")->setText("30");
    QTest::mouseClick(ok, Qt::LeftButton);
    // OK stores the chosen airport's code as the default but does not change the board's own
    // chooser.
    EXPECT_EQ(w.settings().DefaultAirport, "EGLL");
    EXPECT_EQ(child<AirportChooser>(w, "DBLookupComboBox1")->currentText(), "Roma Fiumicino")
        << "the board keeps its airport";

    general->trigger();
    // An unknown key empties the box, and OK then keeps the former default.
    airport->setKeyValue("XXXX");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(w.settings().DefaultAirport, "EGLL") << "OK with an empty box changes nothing";

    general->trigger();
    options.close(); // the close box acts as Cancel
    EXPECT_FALSE(options.isVisible());

    // Closing the window writes the default that OK stored.
    w.close();
    EXPECT_EQ(quillby::test::readFile(f.dir / "config" / "tavro.ini"),
              "[Airport]\r\ndefault=EGLL\r\n");
}

// Each picture is the size of its window and shows more than a background; the board's picture
// changes when an airport is chosen, as its rows fill the grid.
TEST(Screenshots, OfABoardTheMenuTheOptionsAndTheAboutBox) {
    GuiFixture f;
    TForm1& w = f.showLoadedWindow();
    // saveScreenshot returns the image and keeps it under the given name.
    const QImage before = saveScreenshot(w, "main-window");
    chooseAirport(child<AirportChooser>(w, "DBLookupComboBox1"), "Roma Fiumicino");
    const QImage board = saveScreenshot(w, "main-window-board");
    EXPECT_EQ(board.size(), w.size() * w.devicePixelRatio());
    EXPECT_EQ(before.size(), board.size());
    const QWidget* grid = child<QTableView>(w, "DBGrid1")->viewport();
    // The grid's viewport is mapped into window coordinates and scaled by devicePixelRatio, so the
    // rectangle indexes the screenshot's pixels.
    const QRect rows(grid->mapTo(&w, QPoint(0, 0)) * w.devicePixelRatio(),
                     grid->size() * w.devicePixelRatio());
    // coloursIn counts distinct colours, so 1 means the area holds only background.
    EXPECT_EQ(coloursIn(before.copy(rows)), 1) << "the grid of no airport is empty";
    EXPECT_NE(before.copy(rows), board.copy(rows)) << "the board's rows are not drawn";
    EXPECT_GT(coloursIn(board), 2);

    QMenu* options1 = child<QMenu>(w, "Options1");
    // The menu is popped up so it is laid out and drawn before it is captured.
    options1->popup(w.mapToGlobal(QPoint(0, 0)));
    const QImage menu = saveScreenshot(*options1, "options-menu");
    EXPECT_EQ(menu.size(), options1->size() * options1->devicePixelRatio());
    EXPECT_GT(coloursIn(menu), 2) << "the menu's items are not drawn";
    options1->hide();

    QImage about;
    QSize aboutSize;
    // The About box is modal, so it is captured from inside the hook while it exists.
    f.onModal = [&](QDialog& dialog) {
        about = saveScreenshot(dialog, "about-box");
        aboutSize = dialog.size() * dialog.devicePixelRatio();
    };
    child<QAction>(w, "About1")->trigger();
    EXPECT_FALSE(about.isNull());
    EXPECT_EQ(about.size(), aboutSize);
    EXPECT_GT(coloursIn(about), 2);

    // The options box is shown directly, without the menu action.
    TPagesDlg options(w);
    options.show();
    const QImage dialog = saveScreenshot(options, "options-dialog");
    EXPECT_EQ(dialog.size(), options.size() * options.devicePixelRatio());
    EXPECT_GT(coloursIn(dialog), 2);
}

} // namespace
} // namespace quillby::gui::test

namespace quillby::gui::test {
namespace {

// Memory that runs out in a handler is reported in words, and the window goes on.
TEST(MainWindowFaults, MemoryThatRunsOutIsReportedInWordsAndTheWindowStays) {
    GuiFixture f;
    f.writeAirports();
    TForm1& w = f.makeWindow();
    w.show();
    // The hook throws std::bad_alloc inside the menu handler. The handler turns it into one
    // message, and the window stays open.
    f.onModal = [](QDialog&) { throw std::bad_alloc(); };
    child<QAction>(w, "About1")->trigger();
    EXPECT_EQ(f.errors, QStringList{"Not enough storage is available to complete this operation."});
    EXPECT_TRUE(w.isVisible());
}

TEST(MainWindowFaults, AFailedSettingsWriteAtCloseIsShownAndTheWindowStillCloses) {
    GuiFixture f;
    f.writeAirports();
    TForm1& w = f.makeWindow();
    w.show();
    // The settings write fails at the write step with ENOSPC. The injection is cleared right after
    // the close so it affects only that close.
    injectWriteFailure(InjectedWriteFailure{WriteStep::Write, ENOSPC});
    w.close();
    injectWriteFailure(std::nullopt);
    // The failed write is reported, and the window closes anyway.
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(f.errors.size(), 1);
    EXPECT_TRUE(f.errors[0].endsWith("tavro.ini\". There is not enough space on the disk."))
        << f.errors[0].toStdString();
}

// The board's table, loaded before an import, is never written back over the import's file.
TEST(MainWindowFaults, AFlightTableLoadedBeforeAnImportNeverOverwritesTheNewerFile) {
    GuiFixture f;
    TForm1& w = f.showLoadedWindow();
    // An aircraft table is made first so the flight-plan import can run.
    f.dir.write("Aircraft.TXT", "AC#1,0,\"A\"\r\n");
    f.nextFile = f.dir / "Aircraft.TXT";
    child<QAction>(w, "Aircraft1")->trigger();
    f.dir.write(
        "FlightPlans.TXT",
        "AC#1,N1,50%,24Hr,IFR,06:00:00,07:10:00,240,F,1,LIMC,08:00:00,09:10:00,240,F,2,LIRF\r\n");
    f.nextFile = f.dir / "FlightPlans.TXT";
    child<QAction>(w, "FlightPlan1")->trigger();
    // These are the bytes the import wrote. The window's table was loaded before them.
    const std::string imported = quillby::test::readFile(f.dir / "flight.cds");
    // Exit closes the tables, and flight.cds must still hold the imported bytes.
    child<QAction>(w, "Exit1")->trigger();
    EXPECT_EQ(quillby::test::readFile(f.dir / "flight.cds"), imported);
    EXPECT_TRUE(f.errors.isEmpty()) << f.errors.join("\n").toStdString();
}

} // namespace
} // namespace quillby::gui::test
