#pragma once

#include "table/Table.h"
#include "traffic/Schedule.h"

#include <cstddef>
#include <filesystem>
#include <memory>

namespace quillby {
class AirportNames;
class TableFileWriter;
} // namespace quillby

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

// The same rows written to a table file set by set, as a large folder is read: each schedule added
// is one or more sets whose occurrences the caller may clear once added, and the rows go to the
// file in parts as they come, so that neither the schedule nor the table is ever whole in
// memory. The file holds the bytes writeTableFile writes of exportFlightTable's table; it is in
// place once committed.
class FlightTableFile {
public:
    FlightTableFile(const Table* airports, int zoneOffset, const std::filesystem::path& path);
    ~FlightTableFile();
    FlightTableFile(const FlightTableFile&) = delete;
    FlightTableFile& operator=(const FlightTableFile&) = delete;

    void add(const Schedule& schedule);
    std::size_t rowCount() const;
    void commit();

private:
    std::unique_ptr<AirportNames> m_names;
    int m_zoneOffset;
    Table m_part; // the rows not yet written
    std::unique_ptr<TableFileWriter> m_file;
};

} // namespace quillby::traffic
