#include "import/AddRepeatedLegs.h"

#include "data/Schemas.h"
#include "import/Conversion.h"

#include <cstdint>

namespace quillby {

int occurrencesPerDay(int period) {
    return period > 0 && period <= 24 ? 24 / period : 1;
}

void AddRepeatedLegs(FlightTableWriter& table, const RepeatedLeg& leg) {
    const int count = occurrencesPerDay(leg.period);
    if (count <= 1) {
        return;
    }
    const std::int64_t departure = strToTime(leg.departureTime);
    const std::int64_t arrival = strToTime(leg.arrivalTime);
    // Moving to local time after adding the step is the same as subtracting the offset along with
    // it: both are reduced to a time of day only when written.
    const std::int64_t toLocal = -std::int64_t{leg.zoneOffset} * 3600;
    for (int k = 1; k < count; ++k) {
        const std::int64_t step = std::int64_t{leg.period} * k * 3600;
        const TimeText localDeparture = timeToStr(departure + step + toLocal);
        const TimeText localArrival = timeToStr(arrival + step + toLocal);
        FlightLeg repeat = leg.first;
        repeat.departureTime = localDeparture;
        repeat.arrivalTime = localArrival;
        repeat.departureWeekdays = flightTable::kEveryDay;
        repeat.arrivalWeekdays = flightTable::kEveryDay;
        table.append(repeat);
    }
}

} // namespace quillby
