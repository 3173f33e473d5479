#pragma once

#include "table/Table.h"
#include "traffic/Schedule.h"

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

} // namespace quillby::traffic
