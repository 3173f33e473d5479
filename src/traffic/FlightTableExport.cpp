#include "traffic/FlightTableExport.h"

#include "data/Schemas.h"
#include "import/AddRepeatedLegs.h"
#include "import/AirportNames.h"
#include "import/Conversion.h"
#include "import/FlightTableWriter.h"
#include "import/ShiftTime.h"

namespace quillby::traffic {

namespace {

// A time of the schedule (GMT) as the classic import stores it: moved by the zone offset when
// there is one.
TimeText localTime(std::int32_t gmt, int zoneOffset) {
    const TimeText text = timeToStr(gmt);
    return zoneOffset != 0 ? ShiftTime(zoneOffset, text) : text;
}

std::string_view weekdayDigits(std::uint8_t day) {
    return day == kEveryDay ? flightTable::kEveryDay : flightTable::kEveryDay.substr(day, 1);
}

} // namespace

Table exportFlightTable(const Schedule& schedule, const Table* airports, int zoneOffset) {
    const AirportNames names(airports);

    Table table = makeFlightTable();
    table.reserveRows(schedule.occurrences().size());
    FlightTableWriter writer(table);
    for (const Occurrence& occurrence : schedule.occurrences()) {
        if (occurrence.repeat != 0) {
            continue; // AddRepeatedLegs writes it after the first occurrence
        }
        const PlanLine& plan = schedule.planOf(occurrence);
        const AircraftInfo* aircraft = schedule.aircraftOf(plan);
        const std::string_view from = schedule.text(occurrence.from);
        const std::string_view to = schedule.text(occurrence.to);
        const TimeText departure = localTime(occurrence.departure, zoneOffset);
        const TimeText arrival = localTime(occurrence.arrival, zoneOffset);
        const FlightLeg row{
            .airline = aircraft != nullptr ? schedule.text(aircraft->airline) : std::string_view{},
            .departureCode = from,
            .departureName = names.find(from),
            .arrivalCode = to,
            .arrivalName = names.find(to),
            .flight = schedule.text(occurrence.flight),
            .departureTime = departure,
            .arrivalTime = arrival,
            .departureWeekdays = weekdayDigits(occurrence.departureDay),
            .arrivalWeekdays = weekdayDigits(occurrence.arrivalDay),
        };
        writer.append(row);
        if (!plan.weekly() && plan.periodHours < 24) {
            // The repeats start from the times in GMT, as a line of FlightPlans.TXT gives them.
            const TimeText gmtDeparture = timeToStr(occurrence.departure);
            const TimeText gmtArrival = timeToStr(occurrence.arrival);
            AddRepeatedLegs(writer, {row, plan.periodHours, gmtDeparture, gmtArrival, zoneOffset});
        }
    }
    return table;
}

} // namespace quillby::traffic
