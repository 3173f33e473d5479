/*
 * Counts one week of a schedule. A single pass over its occurrences tallies movements per airport,
 * legs per GMT weekday, and legs per airline and per aircraft title. When an HoursRequest names an
 * airport the schedule knows, the same pass also counts departures and arrivals per local hour
 * there. Aircraft are counted afterwards from the plan lines and the fleets. The maps are then
 * turned into vectors sorted busiest first, with ties broken by name.
 */
#include "traffic/TrafficStats.h"

#include "platform/Clock.h"

#include <algorithm>
#include <unordered_map>

namespace quillby::traffic {

namespace {

// Keyed by the name shown: the schedule's texts and the header's placeholders outlive the
// counting.
using Counts = std::unordered_map<std::string_view, NamedCount>;

// The name comes from the map key, not from the counted NamedCount, whose name is never set. The
// sort is total because the keys are unique: {A:3, B:5, C:3} gives B, A, C.
std::vector<NamedCount> busiestFirst(const Counts& counts) {
    std::vector<NamedCount> result;
    result.reserve(counts.size());
    for (const auto& [name, count] : counts) {
        result.push_back({std::string(name), count.legs, count.aircraft});
    }
    std::sort(result.begin(), result.end(), [](const NamedCount& a, const NamedCount& b) {
        return a.legs != b.legs ? a.legs > b.legs : a.name < b.name;
    });
    return result;
}

// A null aircraft, or one whose titleFound is false, is counted under kUnknownAirline rather than
// under whatever its airline text holds.
std::string_view airlineOf(const Schedule& schedule, const AircraftInfo* aircraft) {
    if (aircraft == nullptr || !aircraft->titleFound) {
        return kUnknownAirline;
    }
    // The simulator's look-up reads a missing atc_airline as "0"; an empty one is as good as none.
    const std::string_view airline = schedule.text(aircraft->airline);
    return airline.empty() || airline == "0" ? kNoAirline : airline;
}

// Only a null aircraft gives kUnknownTitle; an aircraft with titleFound false still counts under
// its own title text.
std::string_view titleOf(const Schedule& schedule, const AircraftInfo* aircraft) {
    return aircraft == nullptr ? kUnknownTitle : schedule.text(aircraft->title);
}

// Counts a leg's departure (or arrival) at its hour on the airport's clock, on each day of the
// week asked for on which it flies.
void countHours(const HoursRequest& hours, std::uint8_t day, std::int32_t timeOfDay,
                std::array<std::uint32_t, 24>& byHour) {
    // weekStart 0 is Thursday 1 January 1970: for i = 0 the weekday is (0 + 7 + 4) % 7 = 4,
    // Thursday; for i = 3 it is 14 % 7 = 0, Sunday. The added 7 keeps a negative remainder for
    // days before 1970 in range.
    for (std::int64_t i = 0; i < 7; ++i) {
        const std::int64_t midnight = hours.weekStart + i * kSecondsPerDay;
        // 1 January 1970 was a Thursday.
        const std::int64_t weekday = ((midnight / kSecondsPerDay) % 7 + 7 + 4) % 7;
        if (day != kEveryDay && day != weekday) {
            continue;
        }
        const std::int64_t moment = midnight + timeOfDay;
        // The offset is looked up at the GMT moment itself, so a clock change within the week
        // moves only the later days. Departure 23:30 GMT (84600) at +3600 gives 88200, second 1800
        // of the day, hour 0.
        const std::int64_t local = moment + (hours.offsetSeconds ? hours.offsetSeconds(moment) : 0);
        const std::int64_t secondOfDay = (local % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
        ++byHour[static_cast<std::size_t>(secondOfDay / 3600)];
    }
}

} // namespace

TrafficStats computeTrafficStats(const Schedule& schedule, const HoursRequest* hours) {
    std::unordered_map<TextId, AirportMovements> airports;
    Counts airlines;
    Counts titles;
    TrafficStats stats;
    std::optional<TextId> hoursAirport;
    if (hours != nullptr) {
        stats.hours.emplace();
        // An airport the schedule does not know leaves hoursAirport empty, so stats.hours stays
        // engaged but all zeros.
        hoursAirport = schedule.find(hours->airport);
    }
    // Each airport's AirportMovements is made on first touch; its name is only filled in at the
    // end. A day other than kEveryDay must be 0 to 6.
    const auto count = [&](TextId airport, std::uint8_t day) {
        AirportMovements& movements = airports[airport];
        if (day == kEveryDay) {
            for (std::uint32_t& onDay : movements.byWeekday) {
                ++onDay;
            }
            movements.total += 7;
        } else {
            ++movements.byWeekday[day];
            ++movements.total;
        }
    };
    for (const Occurrence& occurrence : schedule.occurrences()) {
        count(occurrence.from, occurrence.departureDay);
        count(occurrence.to, occurrence.arrivalDay);
        // Airlines and titles get the same count of legs; legsByWeekday counts the departure day
        // only.
        const std::uint32_t legs = occurrence.daily() ? 7 : 1;
        if (occurrence.daily()) {
            for (std::uint32_t& onDay : stats.legsByWeekday) {
                ++onDay;
            }
        } else {
            ++stats.legsByWeekday[occurrence.departureDay];
        }
        const AircraftInfo* aircraft = schedule.aircraftOf(schedule.planOf(occurrence));
        airlines[airlineOf(schedule, aircraft)].legs += legs;
        titles[titleOf(schedule, aircraft)].legs += legs;
        // A touch-and-go at this airport counts both a departure and an arrival.
        if (hoursAirport) {
            if (occurrence.from == *hoursAirport) {
                countHours(*hours, occurrence.departureDay, occurrence.departure,
                           stats.hours->departures);
            }
            if (occurrence.to == *hoursAirport) {
                countHours(*hours, occurrence.arrivalDay, occurrence.arrival,
                           stats.hours->arrivals);
            }
        }
    }
    for (const PlanLine& plan : schedule.plans()) {
        const AircraftInfo* aircraft = schedule.aircraftOf(plan);
        // Fleet aircraft are skipped here because the next loop adds each fleet's size once,
        // whatever number of plan lines use it.
        if (aircraft == nullptr || aircraft->fleetSize == kNotAFleet) {
            ++airlines[airlineOf(schedule, aircraft)].aircraft;
            ++titles[titleOf(schedule, aircraft)].aircraft;
        }
    }
    // A FlightGear fleet's aircraft fly all its flights.
    for (const AircraftInfo& aircraft : schedule.aircraft()) {
        if (aircraft.fleetSize != kNotAFleet) {
            airlines[airlineOf(schedule, &aircraft)].aircraft += aircraft.fleetSize;
            titles[titleOf(schedule, &aircraft)].aircraft += aircraft.fleetSize;
        }
    }
    // Each entry is moved out of the map; the sort's ties go by code ascending.
    for (auto& [id, movements] : airports) {
        movements.airport = std::string(schedule.text(id));
        stats.airports.push_back(std::move(movements));
    }
    std::sort(stats.airports.begin(), stats.airports.end(),
              [](const AirportMovements& a, const AirportMovements& b) {
                  return a.total != b.total ? a.total > b.total : a.airport < b.airport;
              });
    stats.airlines = busiestFirst(airlines);
    stats.titles = busiestFirst(titles);
    return stats;
}

} // namespace quillby::traffic
