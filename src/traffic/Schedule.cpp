/*
 * Computes distances between positions and the length of an occurrence, and builds the schedule.
 * The add methods append and return the new element's index, which callers store as references
 * such as PlanLine::aircraft and Occurrence::plan.
 */
#include "traffic/Schedule.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillby::traffic {

namespace {
constexpr double kEarthRadiusNm = 3440.065;
} // namespace

double distanceNm(Position a, Position b) {
    constexpr double kRadians = std::numbers::pi / 180.0;
    const double lat1 = a.latitude * kRadians;
    const double lat2 = b.latitude * kRadians;
    const double dLat = lat2 - lat1;
    const double dLon = (b.longitude - a.longitude) * kRadians;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Haversine formula; the min keeps rounding from passing a value above 1 to asin.
    return 2 * kEarthRadiusNm * std::asin(std::sqrt(std::min(1.0, h)));
}

double distanceBoundNm(Position a, Position b) {
    constexpr double kRadians = std::numbers::pi / 180.0;
    const double dLat = std::abs(b.latitude - a.latitude) * kRadians;
    // The fmod and min take the shorter way round in longitude: a 350° difference becomes 10°.
    double dLon = std::fmod(std::abs(b.longitude - a.longitude), 360.0) * kRadians;
    dLon = std::min(dLon, 2 * std::numbers::pi - dLon);
    // A part in a billion more, for the rounding of the sines it is compared with.
    return kEarthRadiusNm * std::min(std::numbers::pi, dLat + dLon) * (1 + 1e-9);
}

std::int32_t Occurrence::duration() const {
    if (daily()) {
        // Taking the remainder twice keeps the result in [0, one day): a departure at 82800 and an
        // arrival at 3600 give 7200 seconds.
        return ((arrival - departure) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
    }
    // A weekly leg is placed by its second in the week, so an arrival early in the week after a
    // late-week departure wraps the same way.
    const std::int32_t start = departureDay * kSecondsPerDay + departure;
    const std::int32_t end = arrivalDay * kSecondsPerDay + arrival;
    return ((end - start) % kSecondsPerWeek + kSecondsPerWeek) % kSecondsPerWeek;
}

std::uint32_t Schedule::addSet(TrafficSetInfo set) {
    m_sets.push_back(std::move(set));
    return static_cast<std::uint32_t>(m_sets.size() - 1);
}

std::uint32_t Schedule::addAircraft(const AircraftInfo& aircraft) {
    m_aircraft.push_back(aircraft);
    return static_cast<std::uint32_t>(m_aircraft.size() - 1);
}

std::uint32_t Schedule::addPlan(const PlanLine& plan) {
    m_plans.push_back(plan);
    return static_cast<std::uint32_t>(m_plans.size() - 1);
}

void Schedule::shrinkToFit() {
    m_aircraft.shrink_to_fit();
}

std::size_t Schedule::memoryUsage() const {
    std::size_t bytes = m_texts.memoryUsage();
    bytes += m_sets.capacity() * sizeof(TrafficSetInfo);
    bytes += m_aircraft.capacity() * sizeof(AircraftInfo);
    bytes += m_plans.memoryUsage();
    bytes += m_occurrences.memoryUsage();
    return bytes;
}

} // namespace quillby::traffic
