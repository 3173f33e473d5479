#pragma once

#include "import/AircraftConfigReader.h"
#include "traffic/TrafficReader.h"

namespace quillby::traffic {

// The airlines, cruise speeds and ATC models of aircraft titles from the simulator's aircraft.cfg
// files, each file read once.
class ConfigTitleAirlines final : public TitleAirlines {
public:
    explicit ConfigTitleAirlines(AircraftConfigReader& reader) : m_reader(reader) {}
    std::optional<std::string_view> airlineOf(std::string_view title) override {
        return m_reader.findAirline(title);
    }
    std::optional<std::uint16_t> cruiseSpeedOf(std::string_view title) override {
        return m_reader.findCruiseSpeed(title);
    }
    std::optional<std::string_view> modelOf(std::string_view title) override {
        return m_reader.findModel(title);
    }

private:
    AircraftConfigReader& m_reader;
};

} // namespace quillby::traffic
