#pragma once

#include "table/Table.h"
#include "traffic/Schedule.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace quillby {
class AirportNames;
}

namespace quillby::traffic {

// The schedule as the classic flight timetable ("flight.cds"), which the main window loads with
// File > Load: one row for every occurrence, in the schedule's order (sets in turn, lines and
// legs in file order, a daily leg's repeats right after its first occurrence). Each row has the
// airline of its aircraft's title (empty when the aircraft or its title is unknown), both airport
// codes and their names from `airports` (the airport table; none when it is null), the flight
// number, the times moved from GMT to local time by `zoneOffset` hours and the weekday digits.
//
// The rows are made by the classic import's own rules: ShiftTime for the first occurrence of a
// leg and AddRepeatedLegs for its repeats, so a line the classic import reads gives its rows.
// The weekday digits are the GMT ones, as the classic import stores them: a time moved past
// midnight keeps its day.
Table exportFlightTable(const Schedule& schedule, const Table* airports, int zoneOffset);

// The same rows made set by set, as a large folder is read, in parts of the table written one
// after the other (writeTableFile takes them): each schedule added is one or more sets whose
// occurrences the caller may clear once added, so that the schedule and the table are never
// both whole at once.
class FlightTableParts {
public:
    FlightTableParts(const Table* airports, int zoneOffset);
    ~FlightTableParts();
    FlightTableParts(const FlightTableParts&) = delete;
    FlightTableParts& operator=(const FlightTableParts&) = delete;

    void add(const Schedule& schedule);
    std::span<const Table> parts() const { return m_parts; }
    std::size_t rowCount() const;

private:
    std::unique_ptr<AirportNames> m_names;
    int m_zoneOffset;
    std::vector<Table> m_parts;
};

} // namespace quillby::traffic
