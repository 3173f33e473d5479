#pragma once

#include "traffic/TrafficReader.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quillby::traffic::test {

// A set given as texts (their bytes, as a file holds them), named as a traffic package names
// its files.
inline TrafficSource setOf(std::string suffix, std::optional<std::string_view> flightPlans,
                           std::optional<std::string_view> aircraft = std::nullopt,
                           std::optional<std::string_view> airports = std::nullopt) {
    TrafficSource source;
    source.suffix = suffix;
    if (flightPlans) {
        source.flightPlans = trafficFile("FlightPlans" + suffix + ".txt", TextLines(*flightPlans));
    }
    if (aircraft) {
        source.aircraft = trafficFile("Aircraft" + suffix + ".txt", TextLines(*aircraft));
    }
    if (airports) {
        source.airports = trafficFile("Airports" + suffix + ".txt", TextLines(*airports));
    }
    return source;
}

// The airlines of a few titles, as the simulator's aircraft.cfg files would give them.
class FixedTitles : public TitleAirlines {
public:
    explicit FixedTitles(std::map<std::string, std::string, std::less<>> airlines)
        : m_airlines(std::move(airlines)) {}
    // The cruise speed the title's aircraft.cfg gives.
    void setCruiseSpeed(std::string title, std::uint16_t knots) {
        m_speeds.insert_or_assign(std::move(title), knots);
    }
    std::optional<std::string_view> airlineOf(std::string_view title) override {
        const auto found = m_airlines.find(title);
        if (found == m_airlines.end()) {
            return std::nullopt;
        }
        return std::string_view(found->second);
    }
    std::optional<std::uint16_t> cruiseSpeedOf(std::string_view title) override {
        const auto found = m_speeds.find(title);
        return found == m_speeds.end() ? std::nullopt : std::optional(found->second);
    }

private:
    std::map<std::string, std::string, std::less<>> m_airlines;
    std::map<std::string, std::uint16_t, std::less<>> m_speeds;
};

inline ReadOptions withTitles(TitleAirlines& titles) {
    ReadOptions options;
    options.titles = &titles;
    return options;
}

inline ReadOptions withDays(DayNumbering days) {
    ReadOptions options;
    options.days = days;
    return options;
}

} // namespace quillby::traffic::test
