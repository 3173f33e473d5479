// quillby-cli board: the board the window shows for one airport, on the command line.
#include "cli/ArgumentParser.h"
#include "cli/Commands.h"
#include "cli/NearestCodes.h"
#include "cli/StandardOutput.h"
#include "cli/TableFolder.h"
#include "data/Schemas.h"
#include "data/TableFile.h"
#include "data/TableFileNames.h"
#include "data/TableOutput.h"
#include "platform/Clock.h"
#include "platform/ClockText.h"
#include "platform/Error.h"
#include "platform/FileIo.h"
#include "text/Windows1252.h"
#include "view/FlightTableLoad.h"
#include "view/TimetableQuery.h"

#include <cstdio>

namespace quillby::cli {

namespace {

constexpr Option kBoardOptions[] = {
    {"--flights", "FILE", "the flight table (default: \"flight.cds\" in the working folder)"},
    {"--airports", "FILE", "the airport list (default: \"Airport.cds\" in the working folder)"},
    {"--arrivals", "", "show the arrivals instead of the departures"},
    {"--weekday", "D", "the board of weekday D, 0 Sunday to 6 Saturday (default: today)"},
    {"--format", "text|csv|json", "text: the window's columns; csv, json: the table's fields"},
};

std::string weekdayOption(const ArgumentParser& parser) {
    const auto given = parser.option("--weekday");
    if (!given) {
        return weekdayDigit(SystemClock().now());
    }
    if (given->size() != 1 || (*given)[0] < '0' || (*given)[0] > '6') {
        parser.fail("--weekday takes a digit from 0 (Sunday) to 6 (Saturday)");
    }
    return *given;
}

// The airport's name from the airport list, as the chooser shows it. A code the list does not
// hold is an error that names the codes the user may have meant: a board for it could only ever
// be empty, which would read as "no flights".
std::string airportName(const std::filesystem::path& airportsFile, const std::string& code) {
    const Table airports = readTableFile(airportsFile);
    const std::size_t codes = airports.fieldIndex(airportTable::kIcaoCode);
    const std::size_t names = airports.fieldIndex(airportTable::kDescription);
    std::vector<std::string> known;
    for (RowIndex row = 0; row < airports.rowCount(); ++row) {
        if (airports.text(row, codes) == code) {
            return std::string(airports.text(row, names));
        }
        known.emplace_back(airports.text(row, codes));
    }
    std::string message =
        "'" + windows1252ToUtf8(code) + "' is not an airport of " + quotedPath(airportsFile);
    const std::vector<std::string> nearest = nearestCodes(code, known, 5);
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        message += i == 0 ? "; nearest: " : ", ";
        message += windows1252ToUtf8(nearest[i]);
    }
    throw Error(message);
}

// The rows of the flight table that the query shows, whose errors name the file: a table of
// another kind lacks the board's fields, and that error alone would not say which file lacks them.
void loadFlightTableNamingFile(Dataset& flights, const std::filesystem::path& flightsFile,
                               const TimetableQuery& query) {
    try {
        loadFlightTable(flights, flightsFile, query.filter);
    } catch (const Error& e) {
        if (std::string_view(e.what()).find(flightsFile.string()) != std::string_view::npos) {
            throw;
        }
        throw Error("'" + flightsFile.string() + "': " + e.what());
    }
}

// The columns of the board: the window's, under its titles, for people; for programs, the
// table's fields under their names, with the code of the other airport beside its name.
TableSelection boardColumns(const Table& table, Direction direction, OutputFormat format) {
    TableSelection selection{table, {}, {}, {}};
    for (std::size_t c = 0; c < kBoardColumns.size(); ++c) {
        if (!columnShown(c, direction)) {
            continue;
        }
        const BoardColumn& column = kBoardColumns[c];
        if (format != OutputFormat::Text &&
            (column.field == flightTable::kDepApt || column.field == flightTable::kDestApt)) {
            selection.fields.push_back(table.fieldIndex(direction == Direction::Departures
                                                            ? flightTable::kIcaoCodeArr
                                                            : flightTable::kIcaoCodeDep));
        }
        selection.fields.push_back(table.fieldIndex(column.field));
        if (format == OutputFormat::Text) {
            selection.titles.emplace_back(column.title);
        }
    }
    return selection;
}

int runBoard(const ArgumentParser& parser, const Environment& environment) {
    TableFolder folder = TableFolder::fromEnvironment(environment);
    const bool arrivals = parser.flag("--arrivals");
    const std::string weekday = weekdayOption(parser);
    const OutputFormat format = parser.format();
    const std::string code = utf8ToWindows1252(parser.onePositional("ICAO"));

    const std::string name =
        airportName(folder.file(parser.option("--airports"), kAirportTableFile), code);
    const TimetableQuery query =
        buildTimetableQuery({name.empty() ? code : name, code}, arrivals ? 1 : 0, weekday);
    Dataset flights;
    loadFlightTableNamingFile(flights,
                              folder.file(parser.option("--flights"), kFlightTableLoadFile), query);
    applyTimetableQuery(query, flights, [](Direction) {});

    TableSelection selection = boardColumns(flights.table(), query.direction, format);
    selection.rows.assign(flights.rows().begin(), flights.rows().end());

    const std::string_view dayName = weekdayName(weekday[0] - '0');
    if (format == OutputFormat::Text) {
        std::string heading = arrivals ? "Arrivals at " : "Departures from ";
        heading += windows1252ToUtf8(code);
        if (!name.empty()) {
            heading += " ";
            heading += windows1252ToUtf8(name);
        }
        heading += ", ";
        heading += dayName;
        heading += "\n\n";
        writeStandardOutput(heading);
    }
    printTable(selection, format, writeStandardOutput);
    if (selection.rows.empty()) {
        // Said on the board itself for people, apart from the data for programs.
        std::string none = arrivals ? "No arrivals at " : "No departures from ";
        none += windows1252ToUtf8(code);
        none += " on ";
        none += dayName;
        if (format == OutputFormat::Text) {
            writeStandardOutput(none + "\n");
        } else {
            std::fprintf(stderr, "quillby-cli: %s\n", none.c_str());
        }
    }
    return finishStandardOutput();
}

} // namespace

const Command kBoardCommand{"board", "ICAO",
                            "Prints the board the window shows for an airport, in time order",
                            kBoardOptions, runBoard};

} // namespace quillby::cli
