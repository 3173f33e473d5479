// What the user sees of the windows beyond their behaviour: the clock's text, captions that fit
// their boxes, the grid's cells, the progress bar, the wait cursor, where the dialogs open and
// the question before an import that cannot find any airline.
#include "GuiFixture.h"
#include "data/Schemas.h"
#include "data/TableFile.h"
#include "gui/AirportChooser.h"
#include "gui/GuiText.h"
#include "gui/ProgressBar.h"
#include "gui/ProgressBarSink.h"
#include "gui/TPagesDlg.h"
#include "gui/TVersionAwareAbout.h"
#include "support/AircraftFolder.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>

namespace quillby::gui::test {
namespace {

// Sets one category of the C library's locale for a test and puts the former one back.
class LocaleScope {
public:
    LocaleScope(int category, const char* name) : m_category(category) {
        m_former = std::setlocale(category, nullptr);
        m_ok = std::setlocale(category, name) != nullptr;
    }
    ~LocaleScope() { std::setlocale(m_category, m_former.c_str()); }
    bool ok() const { return m_ok; }

private:
    int m_category;
    std::string m_former;
    bool m_ok = false;
};

TEST(ClockText, DecodesTheLocalesTextAsTheLocaleWroteIt) {
    const LocaleScope characters(LC_CTYPE, "C.UTF-8");
    ASSERT_TRUE(characters.ok()) << "glibc has C.UTF-8 built in";
    // "2026년 12월 09일" as a Korean locale writes the date, in UTF-8.
    const std::string korean = "2026\xEB\x85\x84 12\xEC\x9B\x94 09\xEC\x9D\xBC";
    EXPECT_EQ(fromLocaleText(korean), QString::fromUtf8(korean.c_str()));
    EXPECT_EQ(fromLocaleText("09.12.2026 14:05:03"), "09.12.2026 14:05:03");
    EXPECT_EQ(fromLocaleText("bad \xFF byte"), QString::fromUtf8("bad \xEF\xBF\xBD byte"));
}

TEST(ClockText, ReadsInAKoreanLocaleAsItsUsersWriteTheDate) {
    const LocaleScope characters(LC_CTYPE, "ko_KR.UTF-8");
    const LocaleScope times(LC_TIME, "ko_KR.UTF-8");
    if (!characters.ok() || !times.ok()) {
        GTEST_SKIP()
            << "the locale ko_KR.UTF-8 is not generated here (tools/install-deps makes it)";
    }
    GuiFixture f;
    f.writeAirports();
    TForm1& w = f.makeWindow();
    w.show();
    // "2026년 12월 09일 14시 05분 03초"
    EXPECT_EQ(child<QLabel>(w, "StaticText2")->text(),
              QString::fromUtf8("2026\xEB\x85\x84 12\xEC\x9B\x94 09\xEC\x9D\xBC 14\xEC\x8B\x9C "
                                "05\xEB\xB6\x84 03\xEC\xB4\x88"));
}

// Every caption the windows are given, against the width of the box the layout gives it: a
// label reaches up to the control it names.
TEST(Captions, EveryCaptionFitsItsBoxAndIsShownWhole) {
    GuiFixture f;
    f.writeAirports();
    TForm1& w = f.makeWindow();
    TPagesDlg options(w);
    TVersionAwareAbout about(nullptr, &w);
    struct Box {
        QWidget* widget;
        QString caption;
        int width;
    };
    const Box boxes[] = {
        {child<QRadioButton>(w, "RadioGroup1Item0"), "Departure", 169 - 16},
        {child<QRadioButton>(w, "RadioGroup1Item1"), "Arrival", 169 - 16},
        {child<QLabel>(w, "StaticText1"), "AIRPORT", 64},
        {child<QPushButton>(w, "Button1"), "Link to FS", 73},
        {child<QLabel>(w, "StatusPanel0"), "GMT:", 50},
        {child<QLabel>(w, "StatusPanel1"), "DSF:", 50},
        {child<QLabel>(options, "Label1"), "Flight closed after", 104 - 8},
        {child<QLabel>(options, "Label2"), "Default Airport:", 104 - 8},
        {child<QPushButton>(options, "Button1"), "Airline/Flag File", 89},
        {child<QPushButton>(options, "OKBtn"), "OK", 75},
        {child<QPushButton>(options, "CancelBtn"), "Cancel", 75},
        {child<QPushButton>(options, "HelpBtn"), "Help", 75},
        {child<QPushButton>(about, "btnOK"), "OK", 75},
    };
    for (const Box& box : boxes) {
        const int text = box.widget->fontMetrics().horizontalAdvance(box.caption);
        EXPECT_LE(text, box.width)
            << box.caption.toStdString() << " in " << box.widget->fontInfo().family().toStdString();
        if (auto* label = qobject_cast<QLabel*>(box.widget)) {
            EXPECT_GE(label->contentsRect().width(), text)
                << box.caption.toStdString() << " is cut";
        }
    }
    const struct {
        int column;
        int width;
    } titled[] = {{0, 76}, {5, 142}, {6, 140}};
    const auto* grid = child<QTableView>(w, "DBGrid1");
    for (const auto& [column, width] : titled) {
        const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_LE(grid->horizontalHeader()->fontMetrics().horizontalAdvance(title), width)
            << title.toStdString();
    }
}

// A cell too narrow for its text shows the text's beginning, cut at the cell's edge: the same
// pixels as the beginning of the cell when the column is wide enough for all of it.
TEST(MainWindow, GridCellsCutTheirTextAtTheEdgeWithoutAnEllipsis) {
    GuiFixture f;
    TForm1& w = f.showLoadedWindow();
    chooseAirport(child<AirportChooser>(w, "DBLookupComboBox1"), "Roma Fiumicino");
    child<QRadioButton>(w, "RadioGroup1Item1")
        ->click(); // arrivals: "British Airways" arrives daily
    auto* grid = child<QTableView>(w, "DBGrid1");
    const QModelIndexList found = grid->model()->match(grid->model()->index(0, 0), Qt::DisplayRole,
                                                       "British Airways", 1, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    const QModelIndex cell = found[0];
    const int narrow = grid->columnWidth(0);
    ASSERT_GT(grid->fontMetrics().horizontalAdvance("British Airways"), narrow);

    const QRect rect = grid->visualRect(cell).adjusted(0, 0, -2, -1);
    const QImage cut = grid->viewport()->grab(rect).toImage();
    grid->setColumnWidth(0, 300);
    const QImage whole = grid->viewport()->grab(rect).toImage();
    EXPECT_EQ(cut, whole);
}

// A bar with an empty range shows what the empty bar showed before the conversion.
TEST(MainWindow, ProgressBarStaysEmptyAfterConvertingAnEmptyFile) {
    GuiFixture f;
    f.writeAirports();
    writeTableFile(makeAircraftTable(), f.dir / "aircraft.cds");
    TForm1& w = f.makeWindow();
    w.show();
    QApplication::processEvents();
    auto* progress = child<QProgressBar>(w, "ProgressBar1");
    const QImage before = progress->grab().toImage();

    f.dir.write("FlightPlans.TXT", "");
    f.nextFile = f.dir / "FlightPlans.TXT";
    child<QAction>(w, "FlightPlan1")->trigger();
    ASSERT_TRUE(f.errors.empty()) << f.errors.join("\n").toStdString();
    EXPECT_EQ(progress->maximum(), 0);
    QApplication::processEvents();
    EXPECT_EQ(progress->grab().toImage(), before);
}

class PaintCounter final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// An import of 3000 lines that takes one second reports every line; the bar shows about 30 of
// them and ends on the last position reported, one below its maximum.
TEST(ProgressBarSink, RepaintsAtMostThirtyTimesASecondAndEndsOnTheLastLine) {
    ProgressBar bar;
    bar.setRange(0, 100);
    bar.setFixedSize(161, 17);
    bar.show();
    QApplication::processEvents();
    PaintCounter counter;
    bar.installEventFilter(&counter);
    int valueChanges = 0;
    QObject::connect(&bar, &QProgressBar::valueChanged, [&valueChanges] { ++valueChanges; });

    auto now = ProgressBarSink::Clock::time_point();
    {
        ProgressBarSink sink(bar, [&now] { return now; });
        sink.setPosition(0);
        sink.setMin(0);
        sink.setMax(3000);
        for (int line = 0; line < 3000; ++line) {
            sink.setPosition(line);
            now += std::chrono::microseconds(333);
        }
    }
    QApplication::processEvents();
    EXPECT_EQ(bar.maximum(), 3000);
    EXPECT_EQ(bar.value(), 2999);
    EXPECT_LE(counter.paints, 34);
    EXPECT_GE(counter.paints, 20) << "the bar moves while the import runs";
    EXPECT_LE(valueChanges, 34);
}

TEST(MainWindow, ShowsTheWaitCursorWhileLoadingFlightPlans) {
    for (const bool tableThere : {true, false}) {
        SCOPED_TRACE(tableThere ? "with flight.cds" : "without flight.cds");
        GuiFixture f;
        f.writeAirports();
        if (tableThere) {
            f.writeFlights();
        }
        TForm1& w = f.makeWindow();
        w.show();
        std::optional<Qt::CursorShape> duringLoad;
        QObject::connect(child<QTableView>(w, "DBGrid1")->model(),
                         &QAbstractItemModel::modelAboutToBeReset, [&] {
                             const QCursor* cursor = QApplication::overrideCursor();
                             duringLoad = cursor == nullptr ? Qt::ArrowCursor : cursor->shape();
                         });
        child<QAction>(w, "LoadFlighPlans1")->trigger();
        if (tableThere) {
            EXPECT_EQ(duringLoad, Qt::WaitCursor);
        } else {
            EXPECT_EQ(f.errors.size(), 1);
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is back";
    }
}

TEST(Dialogs, AboutBoxAndOptionsOpenAtTheCentreOfTheDesktop) {
    GuiFixture f;
    f.writeAirports();
    TForm1& w = f.makeWindow();
    w.show();
    const QPoint desktopCentre = QGuiApplication::primaryScreen()->geometry().center();
    std::optional<QPoint> aboutCentre;
    f.onModal = [&aboutCentre](QDialog& box) {
        box.show();
        aboutCentre = box.frameGeometry().center();
        box.hide();
    };
    child<QAction>(w, "About1")->trigger();
    ASSERT_TRUE(aboutCentre);
    // Within the rounding of halving odd sizes.
    EXPECT_LE((*aboutCentre - desktopCentre).manhattanLength(), 4);

    TPagesDlg options(w);
    w.setOptionsDialog(&options);
    child<QAction>(w, "General1")->trigger();
    EXPECT_LE((options.frameGeometry().center() - desktopCentre).manhattanLength(), 4);
}

// Convert > Aircraft without a simulator would give every aircraft an empty airline: the user
// is asked first, and stopping there reads and writes nothing.
TEST(MainWindow, AsksBeforeConvertingAircraftWhenTheSimulatorWasNotFound) {
    const struct {
        const char* name;
        bool simulator; // an FS2002 folder with an aircraft folder
        const char* FSPath;
        bool goOn;
        bool asked;
        bool converted;
    } cases[] = {
        {"no simulator, stop", false, "", false, true, false},
        {"no simulator, go on", false, "", true, true, true},
        {"a registry value naming no folder", false, "C:\\FS2002", false, true, false},
        {"the simulator found", true, nullptr, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuiFixture f;
        f.writeAirports();
        TForm1& w = f.makeWindow();
        w.show();
        if (c.simulator) {
            quillby::test::writeAircraftFolder(f.dir / "FS2002/aircraft/b737",
                                               {{"Boeing 737-400", "Alitalia"}});
            w.FSPath = (f.dir / "FS2002").string();
            w.AircraftFolderList = {"b737"};
        } else {
            w.FSPath = c.FSPath;
        }
        f.goOn = c.goOn;
        f.dir.write("Aircraft.TXT", "AC#1,0,\"Boeing 737-400\"\r\n");
        f.nextFile = f.dir / "Aircraft.TXT";
        child<QAction>(w, "Aircraft1")->trigger();

        EXPECT_TRUE(f.errors.empty()) << f.errors.join("\n").toStdString();
        if (c.asked) {
            ASSERT_EQ(f.questions.size(), 1);
            EXPECT_TRUE(f.questions[0].contains("Flight Simulator 2002 folder was not found"));
            EXPECT_TRUE(f.questions[0].contains("no airline"));
        } else {
            EXPECT_TRUE(f.questions.empty());
        }
        EXPECT_EQ(f.filters.size(), c.converted ? 1u : 0u) << "the file dialog";
        EXPECT_EQ(std::filesystem::exists(f.dir / "aircraft.cds"), c.converted);
    }
}

} // namespace
} // namespace quillby::gui::test
