/*
 * Tests runStartupSequence, the splash-screen start-up that finds the simulator, lists its
 * aircraft folders, loads the airports and reads the default airport. RecordingSplash stands in
 * for both the splash and the pauser. It logs each call as a text event and keeps the gauge in a
 * real Gauge, so clamping shows in the log. Installation builds a simulator folder, a registry
 * naming it and, optionally, an airport table. start wires these into StartupInputs and
 * StartupState and turns a thrown Error into a string, which the tests compare along with the
 * event log and the filled state.
 */
#include "app/StartupSequence.h"

#include "app/Gauge.h"
#include "data/TableFile.h"
#include "platform/Error.h"
#include "platform/HostPath.h"
#include "platform/WineRegistry.h"
#include "support/TempDir.h"
#include "support/WinePrefix.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace quillby {
namespace {

using Events = std::vector<std::string>;

// Records what the start-up shows, in order: texts, gauge values as the gauge holds them,
// repaints and pauses.
class RecordingSplash final : public StartupSplash, public Pauser {
public:
    // Holds every call in order, as "create", "show", "gauge N", "text ...", "repaint", "pause N"
    // or "destroy".
    Events events;
    bool destroyed = false;

    void create() override { events.push_back("create"); }
    void show() override { events.push_back("show"); }
    void setGaugeMaximum(int maximum) override { m_gauge.setMaximum(maximum); }
    void setGaugeMinimum(int minimum) override { m_gauge.setMinimum(minimum); }
    int gaugeValue() const override { return m_gauge.value(); }
    // Logs the value after the Gauge has clamped it, so a request above the maximum shows up as
    // the maximum.
    void setGaugeValue(int value) override {
        m_gauge.setValue(value);
        events.push_back("gauge " + std::to_string(m_gauge.value()));
    }
    void setStatusText(std::string_view text) override {
        events.push_back("text " + std::string(text));
    }
    void repaint() override { events.push_back("repaint"); }
    void destroy() override {
        destroyed = true;
        events.push_back("destroy");
    }
    void pause(int milliseconds) override {
        events.push_back("pause " + std::to_string(milliseconds));
    }

    // Only the events of one kind, "gauge" or "pause".
    Events only(std::string_view kind) const {
        Events out;
        for (const auto& e : events) {
            // rfind at position 0 tests for the prefix. The substring then skips the kind and its
            // space, so "gauge 10" yields "10".
            if (e.rfind(kind, 0) == 0) {
                out.push_back(e.substr(kind.size() + 1));
            }
        }
        return out;
    }

private:
    Gauge m_gauge;
};

// A value as the registry file holds it, its backslashes doubled.
std::string escaped(std::string value) {
    // The search resumes two places past each insertion so the new pair is not found again;
    // "C:\a\b" becomes "C:\\a\\b".
    for (std::size_t at = value.find('\\'); at != std::string::npos;
         at = value.find('\\', at + 2)) {
        value.insert(at, 1, '\\');
    }
    return value;
}

// A simulator folder with aircraft sub-folders, the registry naming it, and an airport list.
struct Installation {
    test::TempDir dir;
    std::string registryText;

    // Creates plainFolders empty sub-folders named plane0, plane1 and so on. withAirports adds
    // Airport.cds with two rows, deliberately not in name order.
    explicit Installation(std::size_t plainFolders, bool withAirports = true) {
        const auto aircraft = dir / "FS2002" / "aircraft";
        std::filesystem::create_directories(aircraft);
        for (std::size_t i = 0; i < plainFolders; ++i) {
            std::filesystem::create_directory(aircraft / ("plane" + std::to_string(i)));
        }
        // The host path is written escaped, as the registry file stores it.
        registryText = test::registryWithExePath(escaped((dir / "FS2002").string()));
        if (withAirports) {
            Table airports({{"ICAO_CODE", 4}, {"DESCRIPTION", 30}});
            for (const auto& [code, name] :
                 {std::pair{"LIRF", "Roma Fiumicino"}, std::pair{"EGLL", "London Heathrow"}}) {
                const RowIndex r = airports.appendRow();
                airports.setValue(r, 0, code);
                airports.setValue(r, 1, name);
            }
            writeTableFile(airports, dir / "Airport.cds");
        }
    }
};

struct StartupRun {
    RecordingSplash splash;
    std::string FSPath;
    AircraftFolderList folders;
    Dataset airports;
    std::string DefaultAirport;
    std::string error;
};

void start(StartupRun& run, const std::string& registryText, const std::filesystem::path& folder) {
    const WineRegistry registry = WineRegistry::fromText(registryText);
    const HostDirectorySearch search{HostPath(folder)};
    // The last input supplies the default airport. It runs only after the airports load, so
    // DefaultAirport stays empty when loading fails.
    StartupInputs in{registry, search, run.splash, run.splash, folder / "Airport.cds", [] {
                         return std::string("LIRF");
                     }};
    // The state refers to the run's own fields, so the sequence fills them in place.
    StartupState state{run.FSPath, run.folders, run.airports, run.DefaultAirport};
    try {
        runStartupSequence(in, state);
    } catch (const Error& e) {
        run.error = e.what();
    }
}

TEST(StartupSequence, ShowsItsStepsInOrderWithAnAircraftFolderOfFivePlainFolders) {
    Installation sim(5);
    StartupRun run;
    start(run, sim.registryText, sim.dir.path());
    EXPECT_EQ(run.error, "");
    // The gauge starts at 10 and rises by one for each counted entry, with a 100 ms pause each.
    // Here ".", ".." and five folders give 11 to 17, then one more step gives 18 before the jumps
    // to 90 and 100.
    EXPECT_EQ(run.splash.events, (Events{"create",
                                         "show",
                                         "gauge 10",
                                         "text Finding MS-FS2002 Directory...",
                                         "repaint",
                                         "pause 250",
                                         "text Finding Aircraft.cfgs...",
                                         "repaint",
                                         "gauge 11",
                                         "repaint",
                                         "pause 100",
                                         "gauge 12",
                                         "repaint",
                                         "pause 100",
                                         "gauge 13",
                                         "repaint",
                                         "pause 100",
                                         "gauge 14",
                                         "repaint",
                                         "pause 100",
                                         "gauge 15",
                                         "repaint",
                                         "pause 100",
                                         "gauge 16",
                                         "repaint",
                                         "pause 100",
                                         "gauge 17",
                                         "repaint",
                                         "pause 100",
                                         "gauge 18",
                                         "text Loading airports name...",
                                         "repaint",
                                         "gauge 90",
                                         "text Reading ini file...",
                                         "repaint",
                                         "pause 75",
                                         "gauge 100",
                                         "text Ok for now...!",
                                         "repaint",
                                         "pause 1000",
                                         "destroy"}));
    EXPECT_EQ(run.FSPath, (sim.dir / "FS2002").string());
    EXPECT_EQ(run.folders, (AircraftFolderList{"plane0", "plane1", "plane2", "plane3", "plane4"}));
    EXPECT_EQ(run.DefaultAirport, "LIRF");
    ASSERT_EQ(run.airports.rowCount(), 2u);
    // Rows come back sorted by description, so London Heathrow comes before Roma Fiumicino as row
    // 0.
    EXPECT_EQ(run.airports.text(0, 1), "London Heathrow") << "ordered by name";
}

TEST(StartupSequence, CountsOnlyPlainFoldersAndHoldsTheGaugeWithinItsBounds) {
    struct Case {
        const char* what;
        std::size_t plainFolders;
        bool readOnlyAndHidden;
        bool registryKey;
        Events gauge;
    };
    // There are 102 counted entries (".", ".." and 100 folders) plus one step after them, which is
    // 103 increments from 10. The first 90 reach 11 to 100, and the remaining 13 stay clamped at
    // 100.
    Events many{"10"};
    for (int v = 11; v <= 100; ++v) {
        many.push_back(std::to_string(v));
    }
    many.insert(many.end(), 13, "100"); // 102 counted entries and the step after them
    many.insert(many.end(), {"90", "100"});
    // "no simulator" counts nothing and then steps to 11. "only files" counts the two dot entries
    // and then steps to 13. The read-only and hidden case counts the dot entries and plane0 and
    // then steps to 14, skipping the locked and hidden folders.
    const Case cases[] = {
        {"no simulator", 0, false, false, {"10", "11", "90", "100"}},
        {"only files", 0, false, true, {"10", "11", "12", "13", "90", "100"}},
        {"read-only and hidden folders",
         1,
         true,
         true,
         {"10", "11", "12", "13", "14", "90", "100"}},
        {"a hundred folders", 100, false, true, many},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Installation sim(c.plainFolders);
        const auto aircraft = sim.dir / "FS2002" / "aircraft";
        // A file in the aircraft folder is never counted.
        sim.dir.write("FS2002/aircraft/readme.txt", "files are not counted");
        if (c.readOnlyAndHidden) {
#ifndef _WIN32 // Windows keeps no read-only mark on a folder
            std::filesystem::create_directory(aircraft / "locked");
            ::chmod((aircraft / "locked").c_str(), 0555);
#endif
            std::filesystem::create_directory(aircraft / ".hidden");
        }
        StartupRun run;
        // Without the key no path is found, so nothing is searched or counted.
        start(run, c.registryKey ? sim.registryText : "WINE REGISTRY Version 2\n", sim.dir.path());
        EXPECT_EQ(run.error, "");
        EXPECT_EQ(run.splash.only("gauge"), c.gauge);
        EXPECT_EQ(run.folders.size(), c.plainFolders);
    }
}

TEST(StartupSequence, StopsAtAMissingAirportListWithTheErrorAndLeavesTheSplash) {
    Installation sim(0, /*withAirports=*/false);
    StartupRun run;
    start(run, sim.registryText, sim.dir.path());
    // Opening the missing airport list throws with its path and the system's message, and the
    // sequence stops there.
    EXPECT_EQ(run.error, "Cannot open file \"" + (sim.dir / "Airport.cds").string() +
                             "\". The system cannot find the file specified.");
    // The error comes after the airports text and its repaint, so destroy is never reached and the
    // splash stays up.
    EXPECT_EQ(run.splash.events.back(), "repaint");
    EXPECT_EQ(run.splash.only("gauge"), (Events{"10", "11", "12", "13"}));
    // There is one 250 ms pause after finding the path and one 100 ms pause per counted entry,
    // with none after the step to 13.
    EXPECT_EQ(run.splash.only("pause"), (Events{"250", "100", "100"}));
    EXPECT_EQ(run.DefaultAirport, "") << "the settings are not read";
    EXPECT_FALSE(run.splash.destroyed);
    EXPECT_FALSE(run.airports.isOpen());
}

TEST(Gauge, HoldsItsValueAndShowsThePartFilled) {
    Gauge g;
    // The default bounds are 0 to 100, so 150 clamps to 100 and -3 clamps to 0.
    g.setValue(150);
    EXPECT_EQ(g.value(), 100);
    g.setValue(-3);
    EXPECT_EQ(g.value(), 0);
    g.setMaximum(30);
    g.setMinimum(10);
    g.setValue(17);
    // The reading is (17 - 10) / (30 - 10) = 7/20, which is 35 percent.
    EXPECT_EQ(g.percent(), 35);
    // A maximum below the minimum (5 < 10) or a minimum above the maximum (40 > 30) throws.
    EXPECT_THROW(g.setMaximum(5), Error);
    EXPECT_THROW(g.setMinimum(40), Error);
    // With both bounds at 10 the range is zero, and percent reports 0.
    g.setMaximum(10);
    EXPECT_EQ(g.percent(), 0) << "equal bounds";
}

} // namespace
} // namespace quillby
