#pragma once

#include "data/TableOutput.h"
#include "traffic/Schedule.h"

#include <cstdio>
#include <optional>
#include <string>

namespace quillby::cli {

// Prints the statistics of a schedule (computeTrafficStats): movements per airport and weekday,
// legs per airline and per aircraft title, and with `airport` the movements per hour there.
// text: a titled table each; csv: the tables one after the other, each after a line naming it
// ("# Movements per airport and weekday (GMT)") and a blank line between them; json: one object
// with a key per table, each as `dump` prints a table.
void printTrafficStats(std::FILE* out, const traffic::Schedule& schedule, OutputFormat format,
                       const std::optional<std::string>& airport);

} // namespace quillby::cli
