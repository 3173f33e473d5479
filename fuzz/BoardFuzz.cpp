// Fuzz target of the board: a traffic set (FlightPlans and Aircraft files), a zone table and the
// bytes of a query (moment, hours, closed-after minutes, departures or arrivals, zone), separated
// by the record separator (0x1E). The board of each of the schedule's first airports is put
// together in GMT, in the airport's own zone and in zones of odd offsets and rules, and printed
// as text, CSV and JSON, with the statistics of the week and the airport's hours. The target
// holds the boards to the promises below.
#include "FuzzInput.h"
#include "cli/TrafficStatsOutput.h"
#include "data/TableOutput.h"
#include "hallview/BoardAssembly.h"
#include "hallview/BoardTable.h"
#include "platform/Error.h"
#include "traffic/TrafficReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace quillby::fuzz {
namespace {

using hallview::BoardSpan;

// Zones whose offsets are not whole hours, lie far from GMT, or change by half an hour.
constexpr const char* kOddZones[] = {
    "Pacific/Kiritimati",  "Pacific/Chatham",  "Asia/Kathmandu",    "America/St_Johns",
    "Australia/Lord_Howe", "Antarctica/Troll", "Pacific/Pago_Pago", "Asia/Tehran"};

// The query's number at `at` in the query bytes, zero where they have ended.
std::uint64_t numberAt(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        value = value << 8 | (i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u);
    }
    return value;
}

void printEach(const hallview::Board& board) {
    std::size_t bytes = 0;
    for (const OutputFormat format : {OutputFormat::Text, OutputFormat::Csv, OutputFormat::Json}) {
        printTable(TableSelection::whole(board.table), format,
                   [&bytes](std::string_view piece) { bytes += piece.size(); });
    }
    check(bytes > 0, "a board prints at least its titles");
}

void checkBoard(const hallview::Board& board, const BoardSpan& span, const zones::LocalZone& zone) {
    check(board.table.rowCount() == board.rows.size(), "a board's table has a row per row");
    const std::int64_t low = span.at - std::int64_t{span.closedAfterMinutes} * 60;
    const std::int64_t high = span.at + std::int64_t{span.hours} * 3600;
    for (std::size_t i = 0; i < board.rows.size(); ++i) {
        const hallview::BoardRow& row = board.rows[i];
        check(row.time >= low && row.time < high, "a row lies in the span asked for");
        check(i == 0 || board.rows[i - 1].time <= row.time, "rows are in time order");
        const std::string date = hallview::dateText(zone.localTime(row.time));
        check(board.table.text(static_cast<RowIndex>(i), hallview::kDate) == date,
              "a row's date is its local date");
    }
}

} // namespace
} // namespace quillby::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillby;
    using namespace quillby::fuzz;
    const std::vector<std::string_view> parts = splitParts(asText(data, size), 4);
    std::vector<traffic::TrafficSource> sources(1);
    sources[0].flightPlans = traffic::trafficFile("FlightPlans_F.txt", TextLines(parts[0]));
    sources[0].aircraft = traffic::trafficFile("Aircraft_F.txt", TextLines(parts[1]));

    hallview::ReferenceTables reference;
    try {
        reference.zoneTable = zones::AirportZones::parse(parts[2], "AirportZones.csv");
    } catch (const Error&) {
        // A board without a zone table shows GMT.
    }
    const traffic::TrafficReading reading = traffic::readTraffic(sources, {});
    const traffic::Schedule& schedule = reading.schedule;
    const hallview::BoardAssembly boards(schedule, reference);

    // Moments from 1970 to the end of 9999, spans up to four weeks.
    const std::string_view query = parts[3];
    BoardSpan span;
    span.at = static_cast<std::int64_t>(numberAt(query, 0, 5) % 253402300800);
    span.hours = static_cast<std::int32_t>(numberAt(query, 5, 2) % 673);
    span.closedAfterMinutes = static_cast<std::int32_t>(numberAt(query, 7, 2) % 1441);
    span.arrivals = (numberAt(query, 9, 1) & 1) != 0;
    const auto odd = zones::LocalZone::find(
        kOddZones[numberAt(query, 10, 1) % (sizeof kOddZones / sizeof kOddZones[0])]);

    std::set<traffic::TextId> airports;
    for (const traffic::Occurrence& occurrence : schedule.occurrences()) {
        airports.insert(occurrence.from);
        if (airports.size() >= 3) {
            break;
        }
    }
    for (const traffic::TextId id : airports) {
        const std::string icao(schedule.text(id));
        std::vector<zones::LocalZone> shown = {zones::LocalZone(),
                                               reference.shownZone(icao, false).zone};
        if (odd) {
            shown.push_back(*odd);
        }
        for (const zones::LocalZone& zone : shown) {
            const hallview::Board board = boards.board(icao, span, zone);
            checkBoard(board, span, zone);
            printEach(board);
        }
    }

    // The statistics, with the hours of the first airport on its clock.
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (sink != nullptr) {
        std::optional<cli::StatsAirport> hours;
        if (!airports.empty()) {
            hours.emplace();
            hours->code = std::string(schedule.text(*airports.begin()));
            hours->zone = odd ? *odd : zones::LocalZone();
            hours->weekStart = span.at - span.at % 86400;
        }
        for (const OutputFormat format :
             {OutputFormat::Text, OutputFormat::Csv, OutputFormat::Json}) {
            cli::printTrafficStats(sink, schedule, format, reference, hours);
        }
        std::fclose(sink);
    }
    return 0;
}
