#include "traffic/TrafficStats.h"

#include <algorithm>
#include <unordered_map>

namespace quillby::traffic {

namespace {

std::vector<NamedCount> busiestFirst(const Schedule& schedule,
                                     const std::unordered_map<TextId, std::uint32_t>& counts,
                                     std::string_view unknown) {
    std::vector<NamedCount> result;
    for (const auto& [id, legs] : counts) {
        result.push_back(
            {id == ValuePool::kNoValue ? std::string(unknown) : std::string(schedule.text(id)),
             legs});
    }
    std::sort(result.begin(), result.end(), [](const NamedCount& a, const NamedCount& b) {
        return a.legs != b.legs ? a.legs > b.legs : a.name < b.name;
    });
    return result;
}

} // namespace

TrafficStats computeTrafficStats(const Schedule& schedule,
                                 std::optional<std::string_view> hoursAirport) {
    std::unordered_map<TextId, AirportMovements> airports;
    std::unordered_map<TextId, std::uint32_t> airlines;
    std::unordered_map<TextId, std::uint32_t> titles;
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
        const AircraftInfo* aircraft = schedule.aircraftOf(schedule.planOf(occurrence));
        const TextId airline =
            aircraft != nullptr && aircraft->titleFound ? aircraft->airline : ValuePool::kNoValue;
        airlines[airline] += legs;
        titles[aircraft != nullptr ? aircraft->title : ValuePool::kNoValue] += legs;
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
    for (auto& [id, movements] : airports) {
        movements.airport = std::string(schedule.text(id));
        stats.airports.push_back(std::move(movements));
    }
    std::sort(stats.airports.begin(), stats.airports.end(),
              [](const AirportMovements& a, const AirportMovements& b) {
                  return a.total != b.total ? a.total > b.total : a.airport < b.airport;
              });
    stats.airlines = busiestFirst(schedule, airlines, kUnknownAirline);
    stats.titles = busiestFirst(schedule, titles, kUnknownTitle);
    return stats;
}

} // namespace quillby::traffic
