/*
 * Turns the choosers' state into a flight-table query. The chosen direction decides which code,
 * weekday and time fields the filter and the ordering use.
 */
#include "view/TimetableQuery.h"

#include "data/Schemas.h"

namespace quillby {

std::string weekdayDigit(const CivilTime& now) {
    // Adding the weekday to '0' gives a single digit for 0 to 6.
    return std::string(1, static_cast<char>('0' + now.weekday));
}

TimetableQuery buildTimetableQuery(const AirportChoice& airport, int directionItem,
                                   std::string_view weekday) {
    using namespace flightTable;
    TimetableQuery query;
    query.direction = directionOfItem(directionItem);
    // A chooser that shows no name gives the empty code, even when it still holds a key value.
    const std::string code = airport.text.empty() ? std::string() : airport.keyValue;
    const bool departures = query.direction == Direction::Departures;
    query.filter = RowFilter{
        fieldEquals(std::string(departures ? kIcaoCodeDep : kIcaoCodeArr), code),
        fieldContains(std::string(departures ? kSchedulingDep : kSchedulingArr),
                      std::string(weekday)),
    };
    query.indexFieldNames = std::string(departures ? kTimeDep : kTimeArr);
    return query;
}

} // namespace quillby
