/*
 * Loads everything a hall board draws from, and turns a loaded source into board rows and aircraft
 * rotations for the window. `loadBoardSource` reads the zone table first. A second thread then
 * reads the airport list and the airline tables while this thread reads the traffic, and it hands
 * a traffic-less source to `tablesRead` once the tables are in. The thread is joined before the
 * boards and the weekly movement counts are built. Both sources share one `ReferenceTables` by
 * pointer. `boardOf`, `boardLines` and `rotationOf` only read a finished source, and give empty
 * results when no traffic was read.
 */
#include "hallview/BoardSource.h"

#include "hallview/BoardTable.h"
#include "hallview/BoardTexts.h"
#include "platform/Clock.h"
#include "platform/ClockText.h"
#include "platform/Error.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <future>
#include <map>
#include <stdexcept>

namespace quillby::hallview {

namespace {

// Thrown out of a read that is no longer wanted.
class ReadStopped : public std::runtime_error {
public:
    ReadStopped() : std::runtime_error("The read was stopped for a newer one") {}
};

} // namespace

std::unique_ptr<BoardSource> loadBoardSource(const BoardSourceRequest& request) {
    // Called from the traffic reader's per-schedule callback and between steps; the throw unwinds
    // out of `readTrafficPaths`, and the catch below turns it into a problem text and drops the
    // traffic.
    const auto stopIfWanted = [&request] {
        if (request.stopWanted && request.stopWanted()) {
            throw ReadStopped();
        }
    };
    auto source = std::make_unique<BoardSource>();
    const ReferenceFiles files{request.airportList, request.zoneTable};
    // Filled here and in the thread below, read only once published to the window.
    const auto tables = std::make_shared<ReferenceTables>();
    source->referenceTables = tables;
    const ReferenceTables& reference = *tables;
    std::string tablesProblem; // why the tables could not be read; told unless more is wrong
    bool zonesRead = false;
    try {
        // A zone-table failure is kept as text only; the traffic is still read, with a null zone
        // table.
        readZoneTable(*tables, files);
        // Set before `std::async` starts the thread, so the thread sees the final value.
        zonesRead = true;
    } catch (const std::exception& e) {
        tablesProblem = e.what();
    }
    // The traffic needs the zone table alone. The airport list, the airline table and the
    // airports are read beside it, and handed over as soon as they are, so that the window names
    // the airport in its own time while the traffic is still being read.
    AirportDirectory airports;
    // Captures locals by reference; `lists.get()` below must run before they leave scope and
    // before `airports` is read here, and every path reaches it because the try block above
    // catches any std::exception.
    std::future<void> lists = std::async(std::launch::async, [&] {
        if (zonesRead) {
            readListsBesideZones(*tables, files);
        }
        // Built whether or not the lists were read, so a window gets a directory even when they
        // failed.
        airports = AirportDirectory(reference.names, reference.zoneTableOrNull(), {});
        if (request.tablesRead) {
            auto handed = std::make_unique<BoardSource>();
            handed->referenceTables = tables;
            handed->airports = airports;
            // Runs on the reading thread, not the caller's, while this thread may still be reading
            // traffic.
            request.tablesRead(std::move(handed));
        }
    });
    std::string trafficProblem; // why the traffic could not be read, or its airlines unknown
    try {
        if (request.folders.empty()) {
            throw Error("No traffic folder chosen: choose File > Traffic Folders");
        }
        stopIfWanted();
        // A simulator folder that is not one leaves the airlines unknown, not the board empty.
        std::unique_ptr<SimulatorTitles> simulator;
        // Only the airline titles depend on the simulator: a failure here sets the problem text
        // but lets the traffic be read with null titles.
        try {
            simulator = std::make_unique<SimulatorTitles>(
                request.simulatorFolder.empty() ? std::nullopt
                                                : std::optional(request.simulatorFolder),
                request.environment);
            source->simulator = windows1252ToUtf8(simulator->FSPath());
        } catch (const std::exception& e) {
            trafficProblem = e.what();
        }
        source->traffic = std::make_unique<TrafficRead>(
            readTrafficPaths(request.folders, simulator ? simulator->titles() : nullptr,
                             traffic::DayNumbering::SundayZero, reference.zoneTableOrNull(),
                             [&stopIfWanted](traffic::Schedule&) { stopIfWanted(); }));
        // Catches a stop asked for after the last schedule was read.
        stopIfWanted();
    } catch (const std::exception& e) {
        source->traffic.reset();
        trafficProblem = e.what();
    }
    try {
        // Rethrows whatever the list thread threw; a failure there also drops the traffic.
        lists.get();
    } catch (const std::exception& e) {
        source->traffic.reset();
        trafficProblem = e.what();
    }
    // A zone-table error outranks the airport list's own complaint; either gives way to any
    // traffic problem below.
    if (tablesProblem.empty()) {
        tablesProblem = reference.namesProblem;
    }
    source->problem = trafficProblem.empty() ? tablesProblem : trafficProblem;
    if (source->traffic) {
        // A failure to assemble also drops the traffic, so a non-null `traffic` always comes with
        // non-null `boards`.
        try {
            source->boards =
                std::make_unique<BoardAssembly>(source->traffic->reading.schedule, reference);
        } catch (const std::exception& e) {
            source->traffic.reset();
            source->problem = e.what();
        }
    }
    // `std::less<>` lets lookups use string views without building strings.
    std::map<std::string, std::uint32_t, std::less<>> movements;
    if (source->boards) {
        const traffic::Schedule& schedule = source->traffic->reading.schedule;
        // Keys each served airport's code text to its weekly movement count.
        for (const traffic::TextId airport : source->boards->index().airports()) {
            movements.emplace(std::string(schedule.text(airport)),
                              source->boards->index().weeklyMovements(airport));
        }
    }
    // Called even when no boards were built, then with an empty map.
    airports.addMovements(movements);
    source->airports = std::move(airports);
    return source;
}

ShownZone boardZone(const BoardSource* source, std::string_view icao, bool gmt) {
    // With no source yet, the default `ShownZone` is used.
    return source != nullptr ? source->reference().shownZone(icao, gmt) : ShownZone();
}

Board boardOf(const BoardSource& source, std::string_view icao, const BoardSpan& span,
              const zones::LocalZone& zone) {
    // Null `boards` means no traffic or a failed assembly; the empty table still carries all
    // fields, so columns can be laid out.
    if (!source.boards) {
        return Board{{}, emptyBoardTable()};
    }
    return source.boards->board(icao, span, zone);
}

std::vector<BoardLine> boardLines(const BoardSource& source, std::string_view icao,
                                  const BoardSpan& span, const zones::LocalZone& zone) {
    std::vector<BoardLine> lines;
    if (!source.traffic) {
        return lines;
    }
    const traffic::Schedule& schedule = source.traffic->reading.schedule;
    const Board board = boardOf(source, icao, span, zone);
    const Table& table = board.table;
    const std::vector<BoardRow>& rows = board.rows;
    lines.reserve(rows.size());
    // Zero-padded fixed-width dates compare as strings in calendar order, which the `nextDay` test
    // below relies on.
    const std::string today = dateText(zone.localTime(span.at));
    // Row `r` of the table and `rows[r]` are taken as the same board row.
    for (RowIndex r = 0; r < table.rowCount(); ++r) {
        const auto text = [&](std::size_t field) {
            // The table holds the traffic's Windows-1252 text; the window gets UTF-8.
            return windows1252ToUtf8(table.text(r, field));
        };
        const traffic::Occurrence& occurrence = schedule.occurrences()[rows[r].occurrence];
        BoardLine line;
        line.time = text(kTime);
        line.timeGmt = text(kTimeGmt);
        line.date = text(kDate);
        line.flight = text(kFlight);
        line.airline = text(kAirline);
        line.airport = text(kAirport);
        line.airportName = text(kAirportName);
        if (line.airportName.empty()) {
            line.airportName = line.airport;
        }
        line.aircraft = text(kAircraft);
        line.registration = text(kRegistration);
        line.status = text(kStatus);
        line.state = rows[r].status;
        line.occurrence = rows[r].occurrence;
        line.moment = rows[r].time;
        line.remarks = boardRemarks(schedule, occurrence);
        // Combines the airline's designator with the flight as written.
        line.flightNumber = airlines::flightDisplayNumber(text(kDesignator), line.flight);
        line.airlineName = text(kAirlineName);
        line.city = text(kCity);
        if (line.city.empty()) {
            line.city = line.airport;
        }
        // The type as the simulator names the aircraft, else as its title writes it.
        const traffic::AircraftInfo* aircraft = schedule.aircraftOf(schedule.planOf(occurrence));
        const std::string model =
            aircraft ? windows1252ToUtf8(schedule.text(aircraft->model)) : std::string();
        line.aircraftType = model.empty() ? aircraftTypeOf(line.aircraft) : model;
        // Blanks the status of scheduled or expected flights more than `kStatusShownSeconds` away.
        line.shownStatus = shownStatusText(line.state, line.moment, span.at);
        line.nextDay = line.date > today;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<RotationLeg> rotationOf(const BoardSource& source, std::uint32_t occurrence,
                                    const zones::LocalZone& zone, std::int64_t at) {
    std::vector<RotationLeg> legs;
    if (!source.traffic) {
        return legs;
    }
    const traffic::Schedule& schedule = source.traffic->reading.schedule;
    // An out-of-range occurrence gives no legs rather than indexing past the end.
    if (occurrence >= schedule.occurrences().size()) {
        return legs;
    }
    const traffic::TextId registration =
        schedule.planOf(schedule.occurrences()[occurrence]).registration;
    std::vector<std::pair<std::int64_t, std::uint32_t>> order;
    for (std::uint32_t i = 0; i < schedule.occurrences().size(); ++i) {
        const traffic::Occurrence& o = schedule.occurrences()[i];
        if (schedule.planOf(o).registration != registration) {
            continue;
        }
        // A daily key is its departure alone; a weekly key adds at least one day, so daily legs
        // sort first. Example: week 0, day 2, departure 3600 gives 86400 + 0 + 172800 + 3600 =
        // 262800.
        const std::int64_t key = o.daily() ? o.departure
                                           : std::int64_t{kSecondsPerDay} +
                                                 std::int64_t{o.departureWeek} * kSecondsPerWeek +
                                                 o.departureDay * kSecondsPerDay + o.departure;
        order.emplace_back(key, i);
    }
    // Equal keys fall back to the occurrence index, keeping the schedule's order.
    std::stable_sort(order.begin(), order.end());
    // The day and the week of `at` in GMT: the legs are placed in them, then shown in the zone.
    const std::int64_t dayStart = at - ((at % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    // Steps back by the GMT weekday number to the start of the week holding `at`.
    const std::int64_t weekStart =
        dayStart - std::int64_t{zones::gmtTime(at).weekday} * kSecondsPerDay;
    const auto nameOf = [&source](std::string_view code) {
        const AirportEntry* entry = source.airports.find(code);
        return entry != nullptr ? entry->name : std::string();
    };
    for (const auto& [key, index] : order) {
        const traffic::Occurrence& o = schedule.occurrences()[index];
        // Daily legs go on the day of `at`, weekly ones on their weekday of that week;
        // `departureWeek` orders them but does not move them.
        const std::int64_t departs =
            (o.daily() ? dayStart : weekStart + std::int64_t{o.departureDay} * kSecondsPerDay) +
            o.departure;
        const CivilTime departure = zone.localTime(departs);
        const CivilTime arrival = zone.localTime(departs + o.duration());
        RotationLeg leg;
        leg.occurrence = index;
        // Taken from the local departure, so a zone offset can show a different weekday than the
        // schedule's.
        leg.days = o.daily() ? "daily" : std::string(weekdayAbbreviation(departure.weekday));
        // A line of several weeks flies each leg in one of them: the week as the line writes it.
        if (schedule.planOf(o).periodWeeks > 1) {
            leg.days = "week " + std::to_string(o.departureWeek) + " " + leg.days;
        }
        leg.departure = hourMinuteText(departure.hour, departure.minute);
        leg.from = std::string(schedule.text(o.from));
        leg.fromName = nameOf(leg.from);
        leg.to = std::string(schedule.text(o.to));
        leg.toName = nameOf(leg.to);
        leg.arrival = hourMinuteText(arrival.hour, arrival.minute);
        if (arrival.weekday != departure.weekday) {
            // A daily leg landing on another day shows " +1"; a weekly one shows the arrival
            // weekday.
            leg.arrival +=
                o.daily() ? " +1" : " " + std::string(weekdayAbbreviation(arrival.weekday));
        }
        leg.flight = std::string(schedule.text(o.flight));
        leg.remarks = boardRemarks(schedule, o);
        legs.push_back(std::move(leg));
    }
    return legs;
}

} // namespace quillby::hallview
