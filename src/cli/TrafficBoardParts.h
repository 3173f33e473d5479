#pragma once

#include "cli/ArgumentParser.h"
#include "data/TableOutput.h"
#include "hallview/ReferenceTables.h"
#include "table/Table.h"
#include "traffic/Diagnostic.h"
#include "traffic/TrafficReader.h"
#include "zones/LocalTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillby::cli {

// What `traffic board` and `traffic serve` both do to a board: read the moment asked for, find
// the airport's zone, and write the rows, so that the server answers what the command prints.

// The whole number `text` writes, from 0 to `limit`; nothing for any other text.
std::optional<int> readWholeNumber(std::string_view text, int limit);
// Why a parameter's text is not such a number: "--hours must be a whole number from 0 to 672,
// not 'x'".
std::string wholeNumberProblem(std::string_view name, int limit, std::string_view text);
// The whole number of the option, from 0 to `limit`; the option's default when not given.
int wholeNumber(const ArgumentParser& parser, std::string_view name, int fallback, int limit);

// The computer's clock, GMT seconds.
std::int64_t nowSeconds();

// A date and time given with --at or --week, as written; read on a zone's clock by boardMoment.
struct ClockTime {
    std::string text;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// "YYYY-MM-DD HH:MM" (or a T for the blank), or "YYYY-MM-DD" alone (at midnight) without
// `withTime`, in the years 1970 to 9999; nothing for any other text: no blanks around it, no
// signs, every number with all its digits, no 30 February.
std::optional<ClockTime> readClockTime(const std::string& text, bool withTime);

// The moment of `at` read on the zone's clock; the computer's clock when not given. A time the
// clocks skip is an Error.
std::int64_t boardMoment(const std::optional<ClockTime>& at, const zones::LocalZone& zone);

// The airport's own zone, from the reference tables; an Error says why it is not known and
// how to ask for GMT instead (`askGmt`: "--zone gmt").
zones::LocalZone airportZone(const hallview::ReferenceTables& reference, const std::string& icao,
                             std::string_view askGmt);

// The board's table as `traffic board --format` prints it, to `out`. Text is for people: the
// flight as "BA 303", the airline's name and the city where the table for programs has the flight
// number, the airline and the airport's name as written.
void writeBoardTable(const Table& board, OutputFormat format,
                     const std::function<void(std::string_view)>& out);

// The board is the output: a folder or file not read is told on standard error, as the user may
// not know it is gone, and of the rest only the counts; the details are for `traffic check`.
void printBoardDiagnostics(const traffic::TrafficReading& reading);

} // namespace quillby::cli
