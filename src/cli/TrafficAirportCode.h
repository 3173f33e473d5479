#pragma once

#include "hallview/ReferenceTables.h"
#include "traffic/Schedule.h"

#include <string>
#include <string_view>

namespace quillby::cli {

// The airport a `traffic` command is asked about, `code` (UTF-8) in any case: spelled as the
// traffic writes it when the traffic has it, else as Quillby's airport list does. A code in
// neither is an Error that names the nearest codes, the traffic's first: a board or a count for
// it could only ever be empty, which would read as a quiet airport.
std::string trafficAirportCode(std::string_view code, const traffic::Schedule& schedule,
                               const hallview::ReferenceTables& reference);

// Whether any leg of the schedule departs from the airport (arrives at it, with `arrivals`).
bool hasLegs(const traffic::Schedule& schedule, std::string_view airport, bool arrivals);

} // namespace quillby::cli
