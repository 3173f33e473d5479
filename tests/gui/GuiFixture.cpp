/*
 * Builds the world a window under test runs in, and the helpers tests use to look at it.
 * services() fills GuiServices with pointers and callbacks that lead back to the fixture's own
 * members, so the fixture must outlive any window made from it. The callbacks record what the
 * window asks and answer from fields a test sets. showLoadedWindow writes the two table files into
 * the temporary folder before it makes the window and triggers the load action. The free helpers
 * find controls, read the grid as text, and check screenshots.
 */
#include "GuiFixture.h"

#include "data/Schemas.h"
#include "data/TableFile.h"
#include "gui/FlightGridModel.h"
#include "import/FlightTableWriter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QSet>
#include <QTableView>

namespace quillby::gui::test {

// `dir` is declared before `search`, so it is constructed first and its path exists when the
// search is built on it.
GuiFixture::GuiFixture() : search(std::make_unique<HostDirectorySearch>(HostPath(dir.path()))) {}

GuiFixture::~GuiFixture() = default;

GuiServices GuiFixture::services() {
    GuiServices s;
    s.clock = &clock;
    s.timeZone = {-3600, 1};
    s.workingFolder = dir.path();
    s.registry = &registry;
    s.search = search.get();
    s.hostPaths = HostPath(dir.path());
    s.settings = SettingsFile(dir / "config" / "tavro.ini");
    // nextFile is read at the moment of each call, so a test may set it after the window exists.
    s.chooseFile = [this](QWidget*, std::string_view filter) {
        filters.emplace_back(filter);
        return nextFile;
    };
    s.reportError = [this](QWidget*, const QString& message) { errors << message; };
    s.askToGoOn = [this](QWidget*, const QString& question) {
        questions << question;
        return goOn;
    };
    // With no onModal set, a modal dialog returns at once and is never shown.
    s.showModal = [this](QDialog& dialog) {
        if (onModal) {
            onModal(dialog);
        }
    };
    // Every splash made writes into the same splashLog, so start-ups add up in one log.
    s.makeSplash = [this] { return std::make_unique<RecordingSplash>(splashLog); };
    s.pauser = &pauses;
    return s;
}

TForm1& GuiFixture::makeWindow() {
    // A second call destroys the window made before it.
    m_window = std::make_unique<TForm1>(services());
    return *m_window;
}

TForm1& GuiFixture::showLoadedWindow() {
    // The files must exist before the load action runs, because the load reads them from the
    // working folder.
    writeAirports();
    writeFlights();
    TForm1& window = makeWindow();
    window.show();
    child<QAction>(window, "LoadFlighPlans1")->trigger();
    return window;
}

void GuiFixture::writeAirports() {
    Table airports({{"ICAO_CODE", 4}, {"DESCRIPTION", 30}});
    const std::pair<const char*, const char*> rows[] = {{"LIRF", "Roma Fiumicino"},
                                                        {"EGLL", "London Heathrow"},
                                                        {"LSZH", "Z\xFCrich"},
                                                        {"LIMC", "Milano Malpensa"}};
    for (const auto& [code, name] : rows) {
        const RowIndex r = airports.appendRow();
        airports.setValue(r, 0, code);
        airports.setValue(r, 1, name);
    }
    writeTableFile(airports, dir / "Airport.cds");
}

void GuiFixture::writeFlights() {
    Table flights = makeFlightTable();
    FlightTableWriter writer(flights);
    // Airline, departure code and name, arrival code and name, flight, times, weekdays.
    const FlightLeg legs[] = {
        {"Alitalia", "LIRF", "Roma Fiumicino", "EGLL", "London Heathrow", "AZ202", "09:40", "11:30",
         "0123456", "0123456"},
        {"Swiss", "LIRF", "Roma Fiumicino", "LSZH", "Z\xFCrich", "LX1727", "07:05", "08:40", "3",
         "3"},
        {"British Airways", "EGLL", "London Heathrow", "LIRF", "Roma Fiumicino", "BA548", "06:45",
         "10:20", "0123456", "0123456"},
        {"Alitalia", "LIRF", "Roma Fiumicino", "LIMC", "Milano Malpensa", "AZ2010", "06:45",
         "07:55", "1", "1"},
        {"Alitalia", "LIMC", "Milano Malpensa", "LIRF", "Roma Fiumicino", "AZ2011", "08:30",
         "09:40", "3", "3"},
    };
    for (const FlightLeg& leg : legs) {
        writer.append(leg);
    }
    writeTableFile(flights, dir / "flight.cds");
}

// The walk up the parents stops at `owner`, so a dialog that is the owner itself, or lies above
// it, does not count.
bool insideADialogBelow(const QObject& owner, const QObject& object) {
    for (const QObject* parent = object.parent(); parent != nullptr && parent != &owner;
         parent = parent->parent()) {
        if (qobject_cast<const QDialog*>(parent) != nullptr) {
            return true;
        }
    }
    return false;
}

void chooseAirport(AirportChooser* chooser, const QString& name) {
    const int row = chooser->findText(name);
    // A failed ASSERT returns only from this helper. The test that called it goes on, marked as
    // failed.
    ASSERT_GE(row, 0) << name.toStdString();
    chooser->setCurrentIndex(row);
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the
    // signal is emitted by hand.
    emit chooser->activated(row);
}

QStringList gridRows(const TForm1& window) {
    QStringList rows;
    const auto* grid = child<QTableView>(window, "DBGrid1");
    const QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c) {
            // Hidden columns are skipped here just as in visibleColumnTitles, so the cells line up
            // with those titles.
            if (!grid->isColumnHidden(c)) {
                cells << model->index(r, c).data().toString();
            }
        }
        rows << cells.join(" | ");
    }
    return rows;
}

QStringList visibleColumnTitles(const TForm1& window) {
    QStringList titles;
    const auto* grid = child<QTableView>(window, "DBGrid1");
    const QAbstractItemModel* model = grid->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (!grid->isColumnHidden(c)) {
            titles << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        }
    }
    return titles;
}

QImage saveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = QStringLiteral(QUILLBY_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString file = folder + "/" + name + ".png";
    widget.grab().save(file);
    // The picture is read back from the file, so if the save failed the result is a null image
    // with no pixels.
    return QImage(file);
}

// The count ends early: with enough = 16 it returns as soon as the 16th distinct colour turns up.
// An empty image gives 0.
int coloursIn(const QImage& image, int enough) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
            if (colours.size() >= enough) {
                return enough;
            }
        }
    }
    return static_cast<int>(colours.size());
}

} // namespace quillby::gui::test
