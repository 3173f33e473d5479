// The forgiving traffic reader on the largest folder we plan for: 50 sets with 100,000 flight
// plan lines in all, read from disk (the files found, loaded and read into the schedule), on one
// core. Target: under 0.5 s, and no more than 100 bytes of schedule per leg occurrence.

#include "BenchSupport.h"
#include "TrafficFolderGenerator.h"
#include "traffic/TrafficReader.h"
#include "traffic/TrafficSets.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>

namespace quillby::bench {
namespace {

const std::filesystem::path& trafficFolder(std::size_t sets, std::size_t lines) {
    static ScratchFolder scratch("traffic");
    static std::map<std::pair<std::size_t, std::size_t>, std::filesystem::path> folders;
    auto& folder = folders[{sets, lines}];
    if (folder.empty()) {
        folder = scratch.path() / (std::to_string(sets) + "x" + std::to_string(lines));
        writeTrafficFolder(folder, sets, lines);
    }
    return folder;
}

traffic::TrafficReading readFolder(const std::filesystem::path& folder) {
    const std::filesystem::path paths[] = {folder};
    const traffic::FoundSets found = traffic::findTrafficSets(paths);
    traffic::Diagnostics diagnostics;
    const std::vector<traffic::TrafficSource> sources =
        traffic::loadTrafficSources(found.sets, diagnostics);
    return traffic::readTraffic(sources, {});
}

void trafficFolderRead(benchmark::State& state) {
    const auto sets = static_cast<std::size_t>(state.range(0));
    const auto lines = static_cast<std::size_t>(state.range(1));
    const std::filesystem::path& folder = trafficFolder(sets, lines);
    std::size_t occurrences = 0;
    std::size_t modelBytes = 0;
    std::size_t diagnostics = 0;
    for (auto _ : state) {
        const traffic::TrafficReading reading = readFolder(folder);
        occurrences = reading.schedule.occurrences().size();
        modelBytes = reading.schedule.memoryUsage();
        diagnostics = reading.diagnostics.size();
        benchmark::DoNotOptimize(occurrences);
    }
    // What the schedule still holds in the process once the files are gone, apart from the
    // timed runs.
    const double before = residentBytes();
    double held = 0;
    {
        const traffic::TrafficReading reading = readFolder(folder);
        held = residentBytes() - before;
        benchmark::DoNotOptimize(reading.schedule.occurrences().size());
    }
    const double perOccurrence = static_cast<double>(std::max<std::size_t>(occurrences, 1));
    state.counters["occurrences"] = static_cast<double>(occurrences);
    state.counters["diagnostics"] = static_cast<double>(diagnostics);
    state.counters["model_B/occ"] = static_cast<double>(modelBytes) / perOccurrence;
    state.counters["resident_B/occ"] = held / perOccurrence;
}
BENCHMARK(trafficFolderRead)
    ->ArgNames({"sets", "lines"})
    ->Args({10, 20000})
    ->Args({50, 100000})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillby::bench
