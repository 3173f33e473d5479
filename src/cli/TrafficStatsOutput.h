#pragma once

#include "data/TableOutput.h"
#include "hallview/ReferenceTables.h"
#include "traffic/Schedule.h"

#include <cstdio>
#include <optional>
#include <string>

namespace quillby::cli {

// Prints the statistics of a schedule (computeTrafficStats): movements per airport and weekday,
// legs and aircraft (fleet) per airline and per aircraft title, legs per weekday, and with
// `airport` (as the traffic writes it) the movements per hour there; airports with their names in
// the airport list of `reference`. text: a titled table each; csv: the tables one after the other,
// each after a line naming it
// ("# Movements per airport and weekday (GMT)") and a blank line between them; json: one object
// with a key per table, each as `dump` prints a table but with the counts as numbers.
void printTrafficStats(std::FILE* out, const traffic::Schedule& schedule, OutputFormat format,
                       const hallview::ReferenceTables& reference,
                       const std::optional<std::string>& airport);

} // namespace quillby::cli
