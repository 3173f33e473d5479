// `quillby-cli board` on a generated 1,000,000-row flight table, against SQLite's command-line
// tool answering the same question (the departures of the busiest airport on a Monday, in time
// order) from a database of the same rows with an index on the departure airport, measured in
// one run: whole processes, started alike, their output thrown away, median of the rounds.
//
// Usage: quillby-board-cli-bench [ROUNDS]. Needs `sqlite3` on the PATH.
#include "BenchSupport.h"
#include "FlightTableGenerator.h"
#include "ProcessRun.h"
#include "data/Schemas.h"
#include "data/TableFile.h"
#include "data/TableOutput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace quillby;
    using namespace quillby::bench;
    // [ROUNDS [QUILLBY_CLI]]: another build of the tool may be timed, an earlier one for example.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const std::string cli = argc > 2 ? argv[2] : QUILLBY_CLI;
    const ScratchFolder scratch("board-cli");
    const std::filesystem::path folder = scratch.path();

    const GeneratedFlights generated = generateFlightTable(1'000'000);
    const Table& flights = generated.table;
    writeTableFile(flights, folder / "flight.cds");
    const std::string hub = generated.hubs.front();

    // The airport list names the busiest airport; the board refuses a code it does not hold.
    Table airports = makeAirportTable();
    const RowIndex row = airports.appendRow();
    airports.setValue(row, airports.fieldIndex(airportTable::kIcaoCode), hub);
    airports.setValue(row, airports.fieldIndex(airportTable::kDescription), "Busiest");
    writeTableFile(airports, folder / "Airport.cds");

    {
        std::ofstream csv(folder / "flights.csv", std::ios::binary);
        printTable(TableSelection::whole(flights), OutputFormat::Csv,
                   [&csv](std::string_view bytes) {
                       csv.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                   });
    }
    const std::string database = (folder / "flights.db").string();
    runProcess({"sqlite3", database, "-cmd", ".mode csv",
                ".import '" + (folder / "flights.csv").string() + "' flights"});
    runProcess({"sqlite3", database, "CREATE INDEX dep ON flights(ICAO_CODE_DEP);"});
    std::filesystem::remove(folder / "flights.csv");

    const std::vector<std::string> board = {cli,
                                            "board",
                                            hub,
                                            "--weekday",
                                            "1",
                                            "--flights",
                                            (folder / "flight.cds").string(),
                                            "--airports",
                                            (folder / "Airport.cds").string()};
    const std::vector<std::string> sqlite = {
        "sqlite3", database,
        "SELECT TIME_DEP, AIRLINE, FLIGHT, ICAO_CODE_ARR, DEST_APT FROM flights "
        "WHERE ICAO_CODE_DEP = '" +
            hub + "' AND SCHEDULING_DEP LIKE '%1%' ORDER BY TIME_DEP;"};
    std::vector<double> ours;
    std::vector<double> theirs;
    for (int i = 0; i < rounds; ++i) {
        ours.push_back(runProcess(board).seconds);
        theirs.push_back(runProcess(sqlite).seconds);
    }
    std::printf("board of %s, %d rounds, 1,000,000 rows (%.1f MB table file)\n", hub.c_str(),
                rounds,
                static_cast<double>(std::filesystem::file_size(folder / "flight.cds")) / 1e6);
    std::printf("quillby-cli board   median %.3f s  (min %.3f s)\n", median(ours),
                *std::min_element(ours.begin(), ours.end()));
    std::printf("sqlite3, indexed    median %.3f s  (min %.3f s)\n", median(theirs),
                *std::min_element(theirs.begin(), theirs.end()));
    return 0;
}
