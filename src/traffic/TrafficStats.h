#pragma once

#include "traffic/Schedule.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillby::traffic {

// How busy a schedule is, counted over one week of it in GMT: a daily leg counts once on every
// day (seven times a week, and once more for each repeat within the day), a weekly leg once on
// its day. A line of several weeks counts each of its legs once, as if its weeks were one.
// A movement is a departure or an arrival (a touch-and-go included).

struct AirportMovements {
    std::string airport;
    std::array<std::uint32_t, 7> byWeekday{}; // 0 Sunday to 6 Saturday
    std::uint32_t total = 0;
};

struct NamedCount {
    std::string name;
    std::uint32_t legs = 0; // legs flown in the week
};

struct HourMovements {
    std::array<std::uint32_t, 24> departures{};
    std::array<std::uint32_t, 24> arrivals{};
};

struct TrafficStats {
    std::vector<AirportMovements> airports; // busiest first, then by code
    std::vector<NamedCount> airlines;       // busiest first, then by name
    std::vector<NamedCount> titles;         // busiest first, then by title
    std::optional<HourMovements> hours;     // at the airport asked for
};

// The airline and title of a leg whose aircraft is not known: the set's aircraft file lacks it, or
// the simulator's aircraft.cfg files were not read.
inline constexpr std::string_view kUnknownAirline = "(unknown airline)";
inline constexpr std::string_view kUnknownTitle = "(aircraft not in its set's aircraft file)";

TrafficStats computeTrafficStats(const Schedule& schedule,
                                 std::optional<std::string_view> hoursAirport);

} // namespace quillby::traffic
