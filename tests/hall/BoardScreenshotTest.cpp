// Screenshots of the hall board in both looks at the sizes of common screens, under Xvfb and
// openbox, written to build/<preset>/screenshots/ to be looked at; and what can be checked of them.
#include "BoardFixture.h"
#include "hall/AirportChooserDialog.h"
#include "hall/BoardPanel.h"
#include "hall/BoardPrinting.h"
#include "support/X11Session.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWindow>

// A screen large enough for a 3840 x 2160 window with its frame.
const quillby::test::X11TestProgram quillby::test::kX11TestProgram{"3968x2280x24"};

namespace quillby::hall::test {

namespace {

// Resizes the window and runs the event loop until the window manager has given it that size,
// the server shows it and the window has laid itself out for it (at most ten seconds a try).
// The window manager may answer an earlier resize after a later one: the size must hold through
// a second turn of the event loop, else the resize is asked again.
bool resizedTo(QWidget& window, QSize size, const std::function<bool()>& laidOut = {}) {
    const auto ready = [&] {
        return window.size() == size && window.windowHandle() != nullptr &&
               window.windowHandle()->isExposed() && (!laidOut || laidOut());
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
        window.resize(size);
        if (QTest::qWaitFor(ready, 10000)) {
            QApplication::processEvents();
            if (ready()) {
                return true;
            }
        }
    }
    return false;
}

// Saves a picture kept in the repository (doc/screenshots/) in a palette of its own 256
// commonest colours, a fraction of the bytes of the full picture.
bool savePicture(const QImage& image, const QString& path) {
    const QImage picture = image.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    std::vector<std::pair<int, QRgb>> byCount;
    for (const auto& [colour, count] : counts) {
        byCount.emplace_back(count, colour);
    }
    std::sort(byCount.rbegin(), byCount.rend());
    QList<QRgb> palette;
    for (std::size_t i = 0; i < byCount.size() && i < 256; ++i) {
        palette.append(byCount[i].second);
    }
    return picture.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither)
        .save(path, "PNG", 0);
}

// The pictures of doc/screenshots/ are made in this folder of the screenshots.
QString docFolder(const QString& screenshots) {
    QDir().mkpath(screenshots + "/doc");
    return screenshots + "/doc";
}

TEST(BoardScreenshots, BothLooksAtTheSizesOfCommonScreens) {
    QUILLBY_SKIP_WITHOUT_X11();
    const QString folder = QStringLiteral(QUILLBY_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    BoardFixture f;
    f.window->setAirport("LIRF");
    f.nowMs = zones::gmtSeconds(2026, 12, 14, 8, 10) * 1000; // Monday 09:10 in Rome
    f.window->refresh();
    f.window->show();
    // The README's picture (doc/screenshots/hall-board.png), with the board's settings as they
    // are at a first start: the look, the closed-after minutes, the pages.
    EXPECT_TRUE(resizedTo(*f.window, QSize(1000, 540)));
    EXPECT_TRUE(savePicture(f.window->grab().toImage(), docFolder(folder) + "/hall-board.png"));
    EXPECT_TRUE(f.window->grab().toImage().save(folder + "/hall-board.png"));
    f.window->setClosedAfterMinutes(60); // some flights gone
    f.window->refresh();
    f.window->show();
    const struct {
        int width, height;
    } sizes[] = {{800, 480}, {1366, 768}, {1920, 1080}, {3840, 2160}, {1080, 1920}};
    for (const Look look : {Look::SplitFlap, Look::Plain}) {
        f.window->setLook(look);
        for (const auto& size : sizes) {
            SCOPED_TRACE(size.width);
            EXPECT_TRUE(resizedTo(*f.window, QSize(size.width, size.height)));
            if (size.height > size.width) {
                EXPECT_FALSE(f.window->sideBySide()); // a screen on its side
            }
            ASSERT_FALSE(f.window->departures().lines().empty());
            const QImage image = f.window->grab().toImage();
            const QString name = QString("hall-board-%1-%2x%3.png")
                                     .arg(look == Look::SplitFlap ? "flap" : "plain")
                                     .arg(size.width)
                                     .arg(size.height);
            EXPECT_TRUE(image.save(folder + "/" + name));
            if (size.width == 1920) {
                EXPECT_TRUE(savePicture(image, docFolder(folder) + "/" + name));
            }
        }
    }
    // The dialogs a click opens: the airport chooser, the rotation of a row's aircraft.
    AirportChooserDialog chooser(f.window->source()->airports, f.window.get());
    chooser.show();
    EXPECT_TRUE(resizedTo(chooser, QSize(640, 480)));
    EXPECT_TRUE(chooser.grab().toImage().save(folder + "/hall-board-chooser.png"));
    chooser.setSearchText("rome");
    EXPECT_TRUE(chooser.grab().toImage().save(folder + "/hall-board-chooser-rome.png"));
    chooser.hide();
    const std::unique_ptr<QDialog> rotation =
        f.window->rotationDialog(f.window->departures().lines().front().occurrence);
    rotation->show();
    EXPECT_TRUE(resizedTo(*rotation, QSize(820, 420)));
    EXPECT_TRUE(rotation->grab().toImage().save(folder + "/hall-board-rotation.png"));
    rotation->hide();

    // The first page on paper, as the PDF is written (A4 landscape at 96 dots an inch).
    const PrintedBoard board = f.window->printed();
    const std::vector<PrintedPage> pages = printedPages(board, QSizeF(1123, 794));
    QImage paper(1123, 794, QImage::Format_RGB32);
    {
        QPainter p(&paper);
        paintPrintedPage(p, QRectF(paper.rect()), board, pages.front(), 1,
                         static_cast<int>(pages.size()));
    }
    EXPECT_TRUE(paper.save(folder + "/hall-board-paper.png"));
}

// The first start, without a traffic folder: the board says how to begin.
TEST(BoardScreenshots, FirstStart) {
    QUILLBY_SKIP_WITHOUT_X11();
    const QString folder = QStringLiteral(QUILLBY_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    BoardFixture f({}, true, [](BoardOptions& options) { options.folders.clear(); });
    f.window->show();
    EXPECT_TRUE(resizedTo(*f.window, QSize(800, 480)));
    EXPECT_TRUE(f.window->grab().toImage().save(folder + "/hall-board-first-start.png"));
}

// A busy evening at Frankfurt: forty-eight departures and as many arrivals into the next morning,
// to far cities with long names, for the same looks and sizes.
std::filesystem::path writeBusyFrankfurt(const quillby::test::TempDir& traffic) {
    const char* titles[] = {
        "Airbus A340-300 Lufthansa",      "Airbus A320-200 British Airways",
        "Boeing 747-400 Lufthansa",       "McDonnell Douglas MD-82 Iberia",
        "ATR 72-500 Air Dolomiti",        "Boeing 777-200ER Air France",
        "Avro RJ85 Lufthansa CityLine",   "McDonnell Douglas MD-11 KLM",
        "Boeing 737-400 Olympic Airways", "Airbus A321-100 Swissair",
    };
    const char* cities[] = {"SBGL", "LGAV", "LFPG", "EGLL", "KJFK", "LEPA", "FAOR", "SAEZ",
                            "ULLI", "LTFM", "KSFO", "LSZH", "LIRF", "RJTT", "LEMD", "EHAM"};
    std::string aircraft;
    std::string plans;
    for (int i = 0; i < 10; ++i) {
        aircraft += "AC#" + std::to_string(i + 1) + ",450,\"" + titles[i] + "\"\r\n";
    }
    for (int i = 0; i < 48; ++i) {
        // From 18:00 GMT every quarter of an hour, back the next day.
        const int minutes = 18 * 60 + i * 15;
        char line[300];
        std::snprintf(line, sizeof line,
                      "AC#%d,D-A%03d,100%%,24Hr,%s,%02d:%02d:00,%s%02d:%02d:00,100,F,%d,%s,"
                      "%02d:%02d:00,%02d:%02d:00,100,F,%d,EDDF\r\n",
                      i % 10 + 1, i, i % 7 == 3 ? "VFR" : "IFR", minutes / 60 % 24, minutes % 60,
                      i % 5 == 0 ? "@" : "", (minutes / 60 + 2) % 24, minutes % 60, 400 + i,
                      cities[i % 16], (minutes / 60 + 4) % 24, (minutes + 5) % 60,
                      (minutes / 60 + 6) % 24, (minutes + 5) % 60, 900 + i);
        plans += line;
    }
    traffic.write("Aircraft_FRA.txt", aircraft);
    traffic.write("FlightPlans_FRA.txt", plans);
    return traffic.path();
}

TEST(BoardScreenshots, ABusyBoardInBothLooksAtTheSizesOfCommonScreens) {
    QUILLBY_SKIP_WITHOUT_X11();
    const QString folder = QStringLiteral(QUILLBY_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const quillby::test::TempDir traffic;
    BoardFixture f({writeBusyFrankfurt(traffic)});
    f.window->setAirport("EDDF");
    f.nowMs = zones::gmtSeconds(2026, 12, 14, 19, 0) * 1000; // Monday 20:00 in Frankfurt
    f.window->refresh();
    f.window->show();
    for (const Look look : {Look::SplitFlap, Look::Plain}) {
        f.window->setLook(look);
        for (const QSize size :
             {QSize(800, 480), QSize(1366, 768), QSize(1920, 1080), QSize(3840, 2160)}) {
            SCOPED_TRACE(size.width());
            EXPECT_TRUE(resizedTo(*f.window, size));
            ASSERT_GT(f.window->departures().lines().size(), 20u);
            EXPECT_TRUE(f.window->sideBySide());
            const QImage image = f.window->grab().toImage();
            const QString name = QString("hall-board-busy-%1-%2x%3.png")
                                     .arg(look == Look::SplitFlap ? "flap" : "plain")
                                     .arg(size.width())
                                     .arg(size.height());
            EXPECT_TRUE(image.save(folder + "/" + name));
            if (size.width() == 1920) {
                EXPECT_TRUE(savePicture(image, docFolder(folder) + "/" + name));
            }
        }
    }
    // The remarks, asked for.
    f.window->setRemarks(true);
    EXPECT_TRUE(f.window->grab().toImage().save(folder + "/hall-board-busy-remarks.png"));
    f.window->setRemarks(false);
}

// FlightGear's AI traffic as Debian installs it, on the boards of three of its busiest airports
// on a Monday morning, in their own zones.
TEST(BoardScreenshots, FlightGearTrafficAtBusyAirports) {
    QUILLBY_SKIP_WITHOUT_X11();
    const std::filesystem::path corpus = "/usr/share/games/flightgear/AI/Traffic";
    if (!std::filesystem::is_directory(corpus)) {
        GTEST_SKIP() << "flightgear-data-ai is not installed";
    }
    const QString folder = QStringLiteral(QUILLBY_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    BoardFixture f({corpus});
    f.window->show();
    EXPECT_TRUE(resizedTo(*f.window, QSize(1920, 1080)));
    struct Shot {
        const char* airport;
        std::int64_t gmt; // 09:30 local time
    };
    const Shot shots[] = {{"EDDF", zones::gmtSeconds(2026, 12, 14, 8, 30)},
                          {"KATL", zones::gmtSeconds(2026, 12, 14, 14, 30)},
                          {"RJTT", zones::gmtSeconds(2026, 12, 14, 0, 30)}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.airport);
        f.window->setAirport(shot.airport);
        f.nowMs = shot.gmt * 1000;
        f.window->refresh();
        EXPECT_GT(f.window->departures().lines().size(), 20u);
        EXPECT_GT(f.window->arrivals().lines().size(), 20u);
        EXPECT_EQ(f.window->departures().message(), QString());
        const QString name = QString("hall-board-flightgear-%1.png").arg(shot.airport);
        const QImage image = f.window->grab().toImage();
        EXPECT_TRUE(image.save(folder + "/" + name));
        if (std::string_view(shot.airport) == "EDDF") {
            EXPECT_TRUE(savePicture(image, docFolder(folder) + "/" + name));
        }
    }
}

} // namespace
} // namespace quillby::hall::test
