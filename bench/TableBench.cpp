// Save, load and board query of a 1,000,000-row flight table.
#include "BenchSupport.h"
#include "FlightTableGenerator.h"
#include "data/Schemas.h"
#include "data/TableFile.h"
#include "table/Dataset.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <optional>

namespace quillby::bench {
namespace {

// Sets the size of the generated table that every benchmark below uses.
constexpr std::size_t kRows = 1'000'000;

// A function-local static generates the table once, on the first call, so no timed loop pays for
// generating it.
const GeneratedFlights& flights() {
    static const GeneratedFlights generated = generateFlightTable(kRows);
    return generated;
}

// The scratch folder is static, so it lasts until the program exits and outlives every benchmark
// that writes into it.
const std::filesystem::path& workFolder() {
    static const ScratchFolder folder("table");
    return folder.path();
}

// The file is written once, on first use, and is shared by the load and filter benchmarks outside
// their timed loops.
const std::filesystem::path& savedFile() {
    static const std::filesystem::path file = [] {
        const auto path = workFolder() / "flight.cds";
        writeTableFile(flights().table, path);
        return path;
    }();
    return file;
}

void SaveFlightTable(benchmark::State& state) {
    const Table& table = flights().table;
    const auto path = workFolder() / "saved.cds";
    for (auto _ : state) {
        // Each iteration overwrites the same file, so file_MB reports the size left by the last
        // write.
        writeTableFile(table, path);
    }
    state.counters["rows"] = static_cast<double>(table.rowCount());
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(SaveFlightTable)->Unit(benchmark::kMillisecond)->Iterations(5);

void LoadFlightTable(benchmark::State& state) {
    const auto& path = savedFile();
    // The memory of one load, measured apart from the timed ones.
    const double before = residentBytes();
    // The optional lets the first table be freed before the timed loop, so the timed loads do not
    // run on top of its memory.
    std::optional<Table> first = readTableFile(path);
    const double residentGrowth = residentBytes() - before;
    const std::size_t memory = first->memoryUsage();
    first.reset();
    for (auto _ : state) {
        const Table table = readTableFile(path);
        benchmark::DoNotOptimize(table.rowCount());
    }
    const auto fileSize = static_cast<double>(std::filesystem::file_size(path));
    state.counters["file_MB"] = fileSize / 1e6;
    state.counters["table_MB"] = static_cast<double>(memory) / 1e6;
    // The ratio of in-memory bytes to file bytes: a 300 MB table loaded from a 100 MB file gives
    // 3.
    state.counters["table_per_file"] = static_cast<double>(memory) / fileSize;
    state.counters["rss_growth_MB"] = residentGrowth / 1e6;
}
BENCHMARK(LoadFlightTable)->Unit(benchmark::kMillisecond)->Iterations(5);

// Choosing an airport on the board: filter by departure airport and weekday, order by time.
void FilterAndOrderByAirport(benchmark::State& state) {
    Dataset dataset;
    dataset.open(readTableFile(savedFile()));
    // With the index on the departure time, the filtered rows come ordered by time.
    dataset.setIndexFieldNames(std::string(flightTable::kTimeDep));
    dataset.setFiltered(true);
    const auto& hubs = flights().hubs;
    std::size_t choice = 0;
    std::size_t shown = 0;
    for (auto _ : state) {
        // The loop cycles through the hubs, so consecutive iterations filter different airports,
        // e.g. with 3 hubs: 0, 1, 2, 0.
        const std::string& code = hubs[choice++ % hubs.size()];
        dataset.setFilter({fieldEquals(std::string(flightTable::kIcaoCodeDep), code),
                           fieldContains(std::string(flightTable::kSchedulingDep), "3")});
        shown = dataset.rowCount();
        benchmark::DoNotOptimize(shown);
    }
    // Only the count from the last iteration is reported.
    state.counters["rows_shown"] = static_cast<double>(shown);
}
BENCHMARK(FilterAndOrderByAirport)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillby::bench
