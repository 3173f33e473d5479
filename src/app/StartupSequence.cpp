/*
 * Runs the start-up steps in a fixed order, driving the splash window and pausing through the
 * Pauser passed in, so a test can record the pauses instead of sleeping. The gauge is set to 10,
 * raised by one for each counted aircraft entry and once more, then set to 90 after the airport
 * table and to 100 at the end. Each step fills a field of StartupState, and an exception leaves
 * the later fields unfilled.
 */
#include "app/StartupSequence.h"

#include "data/Schemas.h"
#include "data/TableFile.h"

#include <chrono>
#include <thread>

namespace quillby {

void SleepingPauser::pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void runStartupSequence(const StartupInputs& in, StartupState& state) {
    StartupSplash& splash = in.splash;
    // Each text is followed by a repaint, because no message loop runs yet to repaint the window.
    const auto showText = [&splash](std::string_view text) {
        splash.setStatusText(text);
        splash.repaint();
    };
    const auto raiseGauge = [&splash] { splash.setGaugeValue(splash.gaugeValue() + 1); };

    splash.create();
    splash.setGaugeMaximum(100);
    splash.setGaugeMinimum(0);
    splash.show();
    splash.setGaugeValue(10);
    showText("Finding MS-FS2002 Directory...");
    // Read first, since the aircraft folders are looked up under it.
    state.FSPath = findSimulatorPath(in.registry);
    in.pauser.pause(250);

    showText("Finding Aircraft.cfgs...");
    state.aircraftFolders =
        listAircraftFolders(state.FSPath, in.search, [&](const DirectoryEntry&) {
            raiseGauge();
            splash.repaint();
            in.pauser.pause(100);
        });
    // For example, three counted entries (".", ".." and one aircraft) take the gauge from 10 to
    // 13, and this step makes it 14.
    raiseGauge();

    showText("Loading airports name...");
    state.airports.open(readTableFile(in.airportFile));
    state.airports.setIndexFieldNames(std::string(airportTable::kDescription));
    splash.setGaugeValue(90);

    // The default airport is read before its status text is shown.
    state.DefaultAirport = in.readDefaultAirport();
    showText("Reading ini file...");
    in.pauser.pause(75);
    splash.setGaugeValue(100);
    showText("Ok for now...!");
    in.pauser.pause(1000);
    splash.destroy();
}

} // namespace quillby
