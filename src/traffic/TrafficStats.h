#pragma once

#include "traffic/Schedule.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillby::traffic {

// How busy a schedule is, counted over one week of it in GMT: a daily leg counts once on every
// day (seven times a week, and once more for each repeat within the day), a weekly leg once on
// its day. A line of several weeks counts each of its legs once, as if its weeks were one.
// A movement is a departure or an arrival (a touch-and-go included). An aircraft is a flight plan
// line: the simulator flies one aircraft for each; of FlightGear's traffic, an aircraft of a fleet.

struct AirportMovements {
    std::string airport;
    std::array<std::uint32_t, 7> byWeekday{}; // 0 Sunday to 6 Saturday
    std::uint32_t total = 0;
};

struct NamedCount {
    std::string name;
    std::uint32_t legs = 0;     // legs flown in the week
    std::uint32_t aircraft = 0; // its fleet: the flight plan lines of its aircraft
};

// Movements of a week per hour of the day, 0 to 23, on the airport's clock.
struct HourMovements {
    std::array<std::uint32_t, 24> departures{};
    std::array<std::uint32_t, 24> arrivals{};
};

// The airport whose movements per hour are counted, as the traffic writes its code, on its clock
// over the seven days from `weekStart` (a GMT midnight, in seconds since 1970): the clocks may
// change within them. `offsetSeconds` tells how far the clock is ahead of GMT at a moment; the
// clock is GMT's when it is empty.
struct HoursRequest {
    std::string_view airport;
    std::int64_t weekStart = 0;
    std::function<std::int32_t(std::int64_t)> offsetSeconds;
};

struct TrafficStats {
    std::vector<AirportMovements> airports;       // busiest first, then by code
    std::vector<NamedCount> airlines;             // busiest first, then by name
    std::vector<NamedCount> titles;               // busiest first, then by title
    std::array<std::uint32_t, 7> legsByWeekday{}; // legs departing each GMT weekday, 0 Sunday
    std::optional<HourMovements> hours;           // at the airport of the HoursRequest
};

// The airline and title of a leg whose aircraft is not known: the set's aircraft file lacks it, or
// the simulator's aircraft.cfg files were not read.
inline constexpr std::string_view kUnknownAirline = "(unknown airline)";
// The airline of an aircraft whose aircraft.cfg names none (no atc_airline, or an empty one).
inline constexpr std::string_view kNoAirline = "(no airline)";
inline constexpr std::string_view kUnknownTitle = "(aircraft not in its set's aircraft file)";

TrafficStats computeTrafficStats(const Schedule& schedule, const HoursRequest* hours = nullptr);

} // namespace quillby::traffic
