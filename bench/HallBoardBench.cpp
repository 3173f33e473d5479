// The board rules on a traffic folder of about 1,000,000 leg occurrences (50 sets, 200,000
// flight plan lines): indexing the schedule for the board once it is read, switching airport
// (the rows of another airport, 12 hours ahead) and the minute tick (the same airport a minute
// later). Targets: switching under 20 ms, the tick under 5 ms. The window's switch and tick also
// on FlightGear's AI traffic, when flightgear-data-ai is installed.

#include "BenchSupport.h"
#include "TrafficFolderGenerator.h"
#include "hallview/BoardRules.h"
#include "hallview/BoardSource.h"
#include "traffic/TrafficReader.h"
#include "traffic/TrafficSets.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

namespace quillby::bench {
namespace {

constexpr std::int64_t kMoment = 1796140800; // Sunday 2026-12-06 18:40 GMT, any moment will do

const traffic::TrafficReading& reading() {
    static ScratchFolder scratch("hall-board");
    static const traffic::TrafficReading read = [] {
        const std::filesystem::path folder = scratch.path() / "traffic";
        writeTrafficFolder(folder, 50, 200000);
        const std::filesystem::path paths[] = {folder};
        const traffic::FoundSets found = traffic::findTrafficSets(paths);
        traffic::Diagnostics diagnostics;
        const std::vector<traffic::TrafficSource> sources =
            traffic::loadTrafficSources(found.sets, diagnostics);
        return traffic::readTraffic(sources, {});
    }();
    return read;
}

// The airports with traffic, busiest first.
std::vector<traffic::TextId> airportsByTraffic(const hallview::BoardIndex& index) {
    std::map<traffic::TextId, bool> seen;
    for (const traffic::Occurrence& occurrence : reading().schedule.occurrences()) {
        seen[occurrence.from] = true;
    }
    std::vector<std::pair<std::uint32_t, traffic::TextId>> counted;
    for (const auto& [airport, unused] : seen) {
        counted.emplace_back(index.weeklyMovements(airport), airport);
    }
    std::sort(counted.rbegin(), counted.rend());
    std::vector<traffic::TextId> airports;
    for (const auto& [count, airport] : counted) {
        airports.push_back(airport);
    }
    return airports;
}

void hallBoardIndex(benchmark::State& state) {
    const traffic::Schedule& schedule = reading().schedule;
    for (auto _ : state) {
        const hallview::BoardIndex index(schedule);
        benchmark::DoNotOptimize(&index);
    }
    state.counters["occurrences"] = static_cast<double>(schedule.occurrences().size());
}
BENCHMARK(hallBoardIndex)->Unit(benchmark::kMillisecond);

void hallBoardSwitchAirport(benchmark::State& state) {
    const hallview::BoardIndex index(reading().schedule);
    const std::vector<traffic::TextId> airports = airportsByTraffic(index);
    std::size_t next = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        hallview::BoardQuery query;
        // The busiest airports, in turn: the worst case of a switch.
        query.airport = airports[next++ % std::min<std::size_t>(airports.size(), 10)];
        query.at = kMoment;
        query.arrivals = (next % 2) == 0;
        rows = index.rows(query).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["airports"] = static_cast<double>(airports.size());
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(hallBoardSwitchAirport)->Unit(benchmark::kMillisecond);

void hallBoardMinuteTick(benchmark::State& state) {
    const hallview::BoardIndex index(reading().schedule);
    hallview::BoardQuery query;
    query.airport = airportsByTraffic(index).front();
    query.at = kMoment;
    std::size_t rows = 0;
    for (auto _ : state) {
        query.at += 60;
        rows = index.rows(query).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(hallBoardMinuteTick)->Unit(benchmark::kMillisecond);

// The hall board program's own work on the same folder: reading it whole into what the window
// shows from (the traffic, its index, the airports' movements and directory), and the window's
// minute tick (both sides' rows with their texts, as the window draws them).
const hallview::BoardSource& boardSource() {
    static ScratchFolder scratch("hall-board-source");
    static const std::unique_ptr<hallview::BoardSource> source = [] {
        const std::filesystem::path folder = scratch.path() / "traffic";
        writeTrafficFolder(folder, 50, 200000);
        hallview::BoardSourceRequest request;
        request.folders = {folder};
        return hallview::loadBoardSource(request);
    }();
    return *source;
}

// The process's peak resident memory in megabytes (Linux; 0 elsewhere): an upper bound of what
// the hall board holds, since the bench generated the folder in the same process.
double peakResidentMegabytes() {
#ifdef __linux__
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024;
        }
    }
#endif
    return 0;
}

void hallBoardLoadSource(benchmark::State& state) {
    static ScratchFolder scratch("hall-board-load");
    const std::filesystem::path folder = scratch.path() / "traffic";
    writeTrafficFolder(folder, 50, 200000);
    hallview::BoardSourceRequest request;
    request.folders = {folder};
    std::size_t occurrences = 0;
    for (auto _ : state) {
        const std::unique_ptr<hallview::BoardSource> source = hallview::loadBoardSource(request);
        occurrences = source->traffic ? source->traffic->reading.schedule.occurrences().size() : 0;
        benchmark::DoNotOptimize(occurrences);
    }
    state.counters["occurrences"] = static_cast<double>(occurrences);
    state.counters["peakMB"] = peakResidentMegabytes();
}
BENCHMARK(hallBoardLoadSource)->Unit(benchmark::kMillisecond)->Iterations(3);

// The window's minute tick on a board source: both sides of its busiest airport, a minute later
// each time.
void windowTick(benchmark::State& state, const hallview::BoardSource& source) {
    const auto busiest = source.airports.busiest(1);
    const std::string airport = busiest.empty() ? std::string() : busiest.front()->icao;
    const zones::LocalZone zone = hallview::boardZone(&source, airport, false).zone;
    hallview::BoardSpan query;
    query.at = kMoment;
    std::size_t rows = 0;
    for (auto _ : state) {
        query.at += 60;
        query.arrivals = false;
        rows = hallview::boardLines(source, airport, query, zone).size();
        query.arrivals = true;
        rows += hallview::boardLines(source, airport, query, zone).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The window's switch to another airport: both sides of each of the ten busiest in turn.
void windowSwitch(benchmark::State& state, const hallview::BoardSource& source) {
    std::vector<std::string> airports;
    for (const auto* airport : source.airports.busiest(10)) {
        airports.push_back(airport->icao);
    }
    hallview::BoardSpan query;
    query.at = kMoment;
    std::size_t next = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::string& airport = airports[next++ % airports.size()];
        const zones::LocalZone zone = hallview::boardZone(&source, airport, false).zone;
        query.arrivals = false;
        rows = hallview::boardLines(source, airport, query, zone).size();
        query.arrivals = true;
        rows += hallview::boardLines(source, airport, query, zone).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void hallBoardWindowTick(benchmark::State& state) {
    windowTick(state, boardSource());
}
BENCHMARK(hallBoardWindowTick)->Unit(benchmark::kMillisecond);

void hallBoardWindowSwitch(benchmark::State& state) {
    windowSwitch(state, boardSource());
}
BENCHMARK(hallBoardWindowSwitch)->Unit(benchmark::kMillisecond);

// One airport that all of about 1,000,000 leg occurrences go through: 20,000 lines of two legs
// between Frankfurt and Rome, every hour. A window's minute tick there, bounded by the rows of
// its pages (3 pages of at most 20 rows), against the whole 12 hours as the window took before.
const hallview::BoardSource& hubSource() {
    static ScratchFolder scratch("hall-board-hub");
    static const std::unique_ptr<hallview::BoardSource> source = [] {
        const std::filesystem::path folder = scratch.path() / "traffic";
        std::filesystem::create_directories(folder);
        std::ofstream plans(folder / "FlightPlans_HUB.txt", std::ios::binary);
        for (int i = 0; i < 20000; ++i) {
            const int minute = i % 60;
            char line[160];
            std::snprintf(line, sizeof line,
                          "AC#1,D-H%05d,100%%,1Hr,IFR,00:%02d,00:%02d,330,F,%d,LIRF,"
                          "00:%02d,00:%02d,330,F,%d,EDDF\r\n",
                          i, minute, (minute + 1) % 60, 1000 + i % 9000, (minute + 2) % 60,
                          (minute + 3) % 60, 1000 + (i + 1) % 9000);
            plans << line;
        }
        std::ofstream(folder / "Aircraft_HUB.txt", std::ios::binary)
            << "AC#1,450,\"Airbus A320-200 Lufthansa\"\r\n";
        plans.close();
        hallview::BoardSourceRequest request;
        request.folders = {folder};
        return hallview::loadBoardSource(request);
    }();
    return *source;
}

void hubWindowTick(benchmark::State& state, std::size_t mostRows) {
    const hallview::BoardSource& source = hubSource();
    const zones::LocalZone zone = hallview::boardZone(&source, "EDDF", false).zone;
    hallview::BoardSpan query;
    query.at = kMoment;
    query.mostRows = mostRows;
    std::size_t rows = 0;
    for (auto _ : state) {
        query.at += 60;
        query.arrivals = false;
        rows = hallview::boardLines(source, "EDDF", query, zone).size();
        query.arrivals = true;
        rows += hallview::boardLines(source, "EDDF", query, zone).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["occurrences"] = static_cast<double>(
        source.traffic ? source.traffic->reading.schedule.occurrences().size() : 0);
}

void hallBoardHubWindowTick(benchmark::State& state) {
    hubWindowTick(state, 3 * 20);
}
BENCHMARK(hallBoardHubWindowTick)->Unit(benchmark::kMillisecond);

void hallBoardHubWindowTickWholeHorizon(benchmark::State& state) {
    hubWindowTick(state, 0);
}
BENCHMARK(hallBoardHubWindowTickWholeHorizon)->Unit(benchmark::kMillisecond);

// FlightGear's AI traffic as Debian installs it (flightgear-data-ai), when it is there.
const hallview::BoardSource* flightGearSource() {
    static const std::unique_ptr<hallview::BoardSource> source =
        []() -> std::unique_ptr<hallview::BoardSource> {
        const std::filesystem::path corpus = "/usr/share/games/flightgear/AI/Traffic";
        std::error_code error;
        if (!std::filesystem::is_directory(corpus, error)) {
            return nullptr;
        }
        hallview::BoardSourceRequest request;
        request.folders = {corpus};
        return hallview::loadBoardSource(request);
    }();
    return source.get();
}

// The window's work on FlightGear's traffic, skipped when it is not installed.
void onFlightGear(benchmark::State& state,
                  void (*work)(benchmark::State&, const hallview::BoardSource&)) {
    if (flightGearSource() == nullptr) {
        state.SkipWithError("flightgear-data-ai is not installed");
        return;
    }
    work(state, *flightGearSource());
}

void hallBoardFlightGearWindowTick(benchmark::State& state) {
    onFlightGear(state, windowTick);
}
BENCHMARK(hallBoardFlightGearWindowTick)->Unit(benchmark::kMillisecond);

void hallBoardFlightGearWindowSwitch(benchmark::State& state) {
    onFlightGear(state, windowSwitch);
}
BENCHMARK(hallBoardFlightGearWindowSwitch)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillby::bench
