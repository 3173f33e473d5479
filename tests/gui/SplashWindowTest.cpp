// The splash window of the start-up, as it shows itself mid-sequence.
#include "GuiFixture.h"
#include "gui/TCGauge.h"
#include "gui/TSplashForm.h"
#include "support/AircraftFolder.h"
#include "support/WinePrefix.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

namespace quillby::gui::test {
namespace {

// Looks at the splash window at each pause of the start-up.
class WatchingPauser final : public Pauser {
public:
    explicit WatchingPauser(SplashWindow& splash) : m_splash(splash) {}
    std::vector<std::pair<QString, int>> seen; // status text and gauge value at each pause

    // Each pause records the splash's status text and gauge value, so the test can check what was
    // visible at each step of the start-up.
    void pause(int milliseconds) override {
        TSplashForm* form = m_splash.form();
        seen.emplace_back(form->InfoLabel->text(), form->CGauge1->Progress());
        // A pause of 250 milliseconds is also saved as a picture, under one name.
        if (milliseconds == 250) {
            saveScreenshot(*form, "splash-window");
        }
    }

private:
    SplashWindow& m_splash;
};

TEST(SplashWindow, ShowsEachStepsTextAndGaugeAndGoesAtTheEnd) {
    GuiFixture f;
    f.writeAirports();
    // One aircraft folder under the simulator folder that the registry text points to.
    quillby::test::writeAircraftFolder(f.dir / "FS2002/aircraft/b737", {{"x"}});
    const WineRegistry registry =
        WineRegistry::fromText(quillby::test::registryWithExePath((f.dir / "FS2002").string()));
    std::unique_ptr<WatchingPauser> pauser;
    GuiServices services = f.services();
    services.registry = &registry;
    // The splash and its watcher are made together, when the start-up asks for a splash.
    services.makeSplash = [&] {
        auto made = std::make_unique<SplashWindow>();
        pauser = std::make_unique<WatchingPauser>(*made);
        return made;
    };
    // The pauser is made with the splash; the start-up asks for it after.
    struct Forward final : Pauser {
        std::unique_ptr<WatchingPauser>* to;
        // The pointer is dereferenced at each pause, so the forwarder reaches the watcher even
        // though the watcher is made after services are filled in.
        void pause(int ms) override { (*to)->pause(ms); }
    } forward;
    forward.to = &pauser;
    services.pauser = &forward;

    // Constructing the window runs the whole start-up with these services.
    TForm1 window(services);
    ASSERT_NE(pauser, nullptr);
    // The gauge goes to 10, then steps up by one at each aircraft pause, then jumps to 90 and 100.
    EXPECT_EQ(pauser->seen,
              (std::vector<std::pair<QString, int>>{{"Finding MS-FS2002 Directory...", 10},
                                                    {"Finding Aircraft.cfgs...", 11},
                                                    {"Finding Aircraft.cfgs...", 12},
                                                    {"Finding Aircraft.cfgs...", 13},
                                                    {"Reading ini file...", 90},
                                                    {"Ok for now...!", 100}}));
    EXPECT_EQ(window.AircraftFolderList, (quillby::AircraftFolderList{"b737"}));
    // The splash is found by its object name among top-level widgets, and none is left.
    const auto windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [](QWidget* w) {
        return w->objectName() == "SplashForm";
    })) << "the splash window is gone";
    EXPECT_TRUE(f.errors.isEmpty()) << f.errors.join("\n").toStdString();
}

TEST(SplashWindow, GaugeFillsItsPercentage) {
    TCGauge gauge;
    gauge.resize(256, 9);
    gauge.setProgress(50);
    const QImage half = gauge.grab().toImage();
    // At 50% of 256 pixels, x=64 lies in the filled navy part and x=192 in the white part.
    EXPECT_EQ(half.pixelColor(64, 4), QColor(0, 0, 128));
    EXPECT_EQ(half.pixelColor(192, 4), QColor(Qt::white));
    // A value above 100 is clamped to 100, so even x=250, near the right edge, is filled.
    gauge.setProgress(250);
    EXPECT_EQ(gauge.Progress(), 100);
    EXPECT_EQ(gauge.grab().toImage().pixelColor(250, 4), QColor(0, 0, 128));
}

} // namespace
} // namespace quillby::gui::test
