// Convert > FlightPlan in the window against the same conversion on the command line, with the
// largest FlightPlans.TXT and its quarter and half: the window shows the import's progress on
// its progress bar and repaints while it runs, the command line on the terminal. The window's
// figure should stay within 1.3 times the command line's.
//
// The window is the real main window (start-up with a generated airport list, no simulator,
// no pauses) on Qt's offscreen platform, its file dialog answering with the generated file.
#include "BenchSupport.h"
#include "GeneratedInputs.h"
#include "cli/TerminalProgress.h"
#include "data/TableFile.h"
#include "gui/TForm1.h"
#include "import/ConvertFlightPlans.h"
#include "platform/WineRegistry.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QProgressBar>

namespace quillby::bench {
namespace {

class NoSplash final : public StartupSplash {
public:
    void create() override {}
    void show() override {}
    void setGaugeMaximum(int) override {}
    void setGaugeMinimum(int) override {}
    int gaugeValue() const override { return 0; }
    void setGaugeValue(int) override {}
    void setStatusText(std::string_view) override {}
    void repaint() override {}
    void destroy() override {}
};

class NoPauses final : public Pauser {
public:
    void pause(int) override {}
};

// The main window in a working folder of its own that holds the airport list and the aircraft
// table of the generated flight plans.
struct Window {
    ScratchFolder folder{"window"};
    FixedClock clock{{2026, 12, 9, 14, 5, 3, 3}};
    WineRegistry registry;
    std::unique_ptr<HostDirectorySearch> search;
    NoPauses pauses;
    std::filesystem::path planFile;
    std::size_t errors = 0;
    std::unique_ptr<gui::TForm1> form;

    explicit Window(std::size_t lines) {
        const FlightPlanFilesOnDisk& input = flightPlanFiles(lines);
        planFile = input.flightPlans;
        writeTableFile(flightPlans(lines).airports, folder.path() / "Airport.cds");
        std::filesystem::copy_file(input.aircraft, folder.path() / "aircraft.cds");
        search = std::make_unique<HostDirectorySearch>(HostPath(folder.path()));

        gui::GuiServices s;
        s.clock = &clock;
        s.timeZone = {-3600, 1};
        s.workingFolder = folder.path();
        s.registry = &registry;
        s.search = search.get();
        s.hostPaths = HostPath(folder.path());
        s.settings = SettingsFile(folder.path() / "tavro.ini");
        s.chooseFile = [this](QWidget*, std::string_view) {
            return std::optional<std::filesystem::path>(planFile);
        };
        s.reportError = [this](QWidget*, const QString&) { ++errors; };
        s.askToGoOn = [](QWidget*, const QString&) { return true; };
        s.showModal = [](QDialog&) {};
        s.makeSplash = [] { return std::make_unique<NoSplash>(); };
        s.pauser = &pauses;
        form = std::make_unique<gui::TForm1>(s);
        form->show();
        QCoreApplication::processEvents();
    }
};

// What quillby-cli convert-flightplans does: the same conversion with the terminal's progress
// line, written to nowhere.
void commandLineConversion(std::size_t lines, const std::filesystem::path& output) {
    const FlightPlanFilesOnDisk& input = flightPlanFiles(lines);
    const FlightPlanFiles files{input.aircraft, output};
    cli::TerminalProgress progress(
        "Converting FlightPlans.TXT", [](std::string_view) {}, &cli::TerminalProgress::Clock::now);
    convertFlightPlans(
        files, &flightPlans(lines).airports, -2, [&input] { return input.flightPlans; }, progress);
}

using Seconds = std::chrono::duration<double>;

template <typename Work> double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

// Each iteration converts the file once on the command line's path and once in the window, one
// right after the other, so that both meet the same load of the machine (writing the table
// waits for the disk); the time reported is the window's, and "window/cli" the ratio of the
// two totals.
void windowAgainstCommandLine(benchmark::State& state) {
    const auto lines = static_cast<std::size_t>(state.range(0));
    Window window(lines);
    const ScratchFolder out("cli");
    // Found by object name, as a user would find them: the window keeps its controls private.
    QAction* flightPlan1 = window.form->findChild<QAction*>("FlightPlan1");
    const auto* progressBar1 = window.form->findChild<QProgressBar*>("ProgressBar1");
    if (flightPlan1 == nullptr || progressBar1 == nullptr) {
        state.SkipWithError("the window has no FlightPlan1 command or no ProgressBar1");
        return;
    }
    double cli = 0;
    double gui = 0;
    for (auto _ : state) {
        cli += secondsOf([&] { commandLineConversion(lines, out.path() / "flight.cds"); });
        const double seconds = secondsOf([&] { flightPlan1->trigger(); });
        gui += seconds;
        state.SetIterationTime(seconds);
    }
    if (window.errors != 0) {
        state.SkipWithError("the conversion reported an error");
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["cli_ms"] = cli / iterations * 1e3;
    state.counters["window_ms"] = gui / iterations * 1e3;
    state.counters["window/cli"] = gui / cli;
    state.counters["bar_max"] = progressBar1->maximum();
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgName("lines");
    for (const std::size_t lines : kFlightPlanLines) {
        b->Arg(static_cast<std::int64_t>(lines));
    }
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(windowAgainstCommandLine)->Apply(sizes)->UseManualTime();

} // namespace
} // namespace quillby::bench

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
