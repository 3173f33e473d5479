/*
 * Builds an airport board's table with hallview::boardTable and prints all of it in the chosen
 * format through `out`.
 */
#include "cli/TrafficBoardOutput.h"

namespace quillby::cli {

void printTrafficBoard(const std::function<void(std::string_view)>& out,
                       const traffic::Schedule& schedule,
                       const std::vector<traffic::BoardRow>& rows, bool arrivals,
                       const zones::LocalZone& zone, const AirportNames& names,
                       OutputFormat format) {
    const Table table = hallview::boardTable(schedule, rows, arrivals, zone, names);
    printTable(TableSelection::whole(table), format, out);
}

} // namespace quillby::cli
