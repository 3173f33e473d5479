#pragma once

#include "data/TableOutput.h"
#include "hallview/ReferenceTables.h"
#include "traffic/Schedule.h"
#include "zones/LocalTime.h"

#include <cstdio>
#include <optional>
#include <string>

namespace quillby::cli {

// The airport whose busiest hours `stats` shows, on its clock over the seven days from
// `weekStart` (a GMT midnight).
struct StatsAirport {
    std::string code;      // as the traffic writes it
    zones::LocalZone zone; // its own, else GMT
    bool zoneKnown = false;
    zones::GmtSeconds weekStart = 0;
};

// Prints the statistics of a schedule (computeTrafficStats): movements per airport and weekday,
// legs and aircraft (fleet) per airline and per aircraft title, legs per weekday, and with
// `airport` its busiest hours (the hours without a movement left out); airports with their
// names in the airport list of `reference`.
// text: a titled table each; csv: the tables one after the other, each after a line naming it
// ("# Movements per airport and weekday (GMT)") and a blank line between them; json: one object
// with a key per table, each as `dump` prints a table but with the counts as numbers.
void printTrafficStats(std::FILE* out, const traffic::Schedule& schedule, OutputFormat format,
                       const hallview::ReferenceTables& reference,
                       const std::optional<StatsAirport>& airport);

} // namespace quillby::cli
