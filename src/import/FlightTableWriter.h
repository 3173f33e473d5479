#pragma once

#include "table/Table.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace quillby {

// The ids an airport's code and name take in the fields of one end of a leg (departure or
// arrival), kept by a caller that writes many legs from or to the airport: the writer puts them
// there the first time, and later rows take them from there instead of looking the texts up.
struct AirportIds {
    ValuePool::Id code = ValuePool::kNoValue; // kNoValue: not written yet
    ValuePool::Id name = ValuePool::kNoValue;
};

// The values of one row of the flight timetable, as the import gives them. Texts longer than
// their field are cut by the table. TIME_NEW and NOTE are never written by the import.
struct FlightLeg {
    std::string_view airline{};
    std::string_view departureCode{};
    std::string_view departureName{};
    std::string_view arrivalCode{};
    std::string_view arrivalName{};
    std::string_view flight{};
    std::string_view departureTime{};
    std::string_view arrivalTime{};
    std::string_view departureWeekdays{};
    std::string_view arrivalWeekdays{};
    // Where the caller keeps the ids of the departure's and the arrival's code and name, if it
    // does: they stand for the texts above, which must be those they were first written with.
    AirportIds* departureIds = nullptr;
    AirportIds* arrivalIds = nullptr;
};

// Appends rows to a flight timetable (a table made by makeFlightTable, or one with the same field
// names in any order). The fields are found by name once, when the writer is made, not once per
// row: an import appends up to millions of rows.
//
// A million rows hold a few thousand distinct times and a handful of weekday texts: the writer
// remembers the id of each one it has met, by the time or the weekday digit, so that only the
// first row with it looks it up among the column's values.
class FlightTableWriter {
public:
    // An Error "Field 'NAME' not found" when the table lacks one of the fields written.
    explicit FlightTableWriter(Table& table);

    RowIndex append(const FlightLeg& leg);
    Table& table() { return m_table; }

private:
    // The ids of one field's times "hh:mm", by hh * 100 + mm; kNoValue for a time not met yet.
    struct TimeIds {
        explicit TimeIds(std::size_t timeField) : field(timeField), ids(100 * 100) {}
        std::size_t field;
        std::vector<ValuePool::Id> ids;
    };
    // The ids of one field's weekday texts: one character, by that character, or every day.
    struct WeekdayIds {
        explicit WeekdayIds(std::size_t weekdaysField) : field(weekdaysField) {}
        std::size_t field;
        std::array<ValuePool::Id, 256> ids{};
        ValuePool::Id everyDay = ValuePool::kNoValue;
    };

    void putAirport(std::size_t codeField, std::size_t nameField, std::string_view code,
                    std::string_view name, AirportIds* known);
    ValuePool::Id timeId(TimeIds& times, std::string_view text);
    ValuePool::Id weekdayId(WeekdayIds& weekdays, std::string_view text);

    Table& m_table;
    std::size_t m_airline;
    std::size_t m_departureCode;
    std::size_t m_departureName;
    std::size_t m_arrivalCode;
    std::size_t m_arrivalName;
    std::size_t m_flight;
    TimeIds m_departureTimes;
    TimeIds m_arrivalTimes;
    WeekdayIds m_departureWeekdays;
    WeekdayIds m_arrivalWeekdays;
    std::vector<ValuePool::Id> m_row; // the ids of the row being appended, one per field
};

} // namespace quillby
