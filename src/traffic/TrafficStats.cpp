#include "traffic/TrafficStats.h"

#include <algorithm>
#include <unordered_map>

namespace quillby::traffic {

namespace {

// Keyed by the name shown: the schedule's texts and the header's placeholders outlive the
// counting.
using Counts = std::unordered_map<std::string_view, NamedCount>;

std::vector<NamedCount> busiestFirst(const Counts& counts) {
    std::vector<NamedCount> result;
    for (const auto& [name, count] : counts) {
        result.push_back({std::string(name), count.legs, count.aircraft});
    }
    std::sort(result.begin(), result.end(), [](const NamedCount& a, const NamedCount& b) {
        return a.legs != b.legs ? a.legs > b.legs : a.name < b.name;
    });
    return result;
}

std::string_view airlineOf(const Schedule& schedule, const AircraftInfo* aircraft) {
    if (aircraft == nullptr || !aircraft->titleFound) {
        return kUnknownAirline;
    }
    // The simulator's look-up reads a missing atc_airline as "0"; an empty one is as good as none.
    const std::string_view airline = schedule.text(aircraft->airline);
    return airline.empty() || airline == "0" ? kNoAirline : airline;
}

std::string_view titleOf(const Schedule& schedule, const AircraftInfo* aircraft) {
    return aircraft == nullptr ? kUnknownTitle : schedule.text(aircraft->title);
}

} // namespace

TrafficStats computeTrafficStats(const Schedule& schedule,
                                 std::optional<std::string_view> hoursAirport) {
    std::unordered_map<TextId, AirportMovements> airports;
    Counts airlines;
    Counts titles;
    TrafficStats stats;
    if (hoursAirport) {
        stats.hours.emplace();
    }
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
        if (stats.hours) {
            if (schedule.text(occurrence.from) == *hoursAirport) {
                stats.hours->departures[static_cast<std::size_t>(occurrence.departure / 3600)] +=
                    legs;
            }
            if (schedule.text(occurrence.to) == *hoursAirport) {
                stats.hours->arrivals[static_cast<std::size_t>(occurrence.arrival / 3600)] += legs;
            }
        }
    }
    for (const PlanLine& plan : schedule.plans()) {
        const AircraftInfo* aircraft = schedule.aircraftOf(plan);
        ++airlines[airlineOf(schedule, aircraft)].aircraft;
        ++titles[titleOf(schedule, aircraft)].aircraft;
    }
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
