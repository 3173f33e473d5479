#pragma once

#include "data/TableOutput.h"
#include "hallview/BoardTable.h"
#include "traffic/BoardRules.h"
#include "zones/LocalTime.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillby::cli {

using hallview::AirportNames;

// Prints the rows of an airport's board with the columns time, time_gmt, date, flight, airline,
// airport, airport_name, aircraft, registration, status; time and date in `zone`.
void printTrafficBoard(const std::function<void(std::string_view)>& out,
                       const traffic::Schedule& schedule,
                       const std::vector<traffic::BoardRow>& rows, bool arrivals,
                       const zones::LocalZone& zone, const AirportNames& names,
                       OutputFormat format);

} // namespace quillby::cli
