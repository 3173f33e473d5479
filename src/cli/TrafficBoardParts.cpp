/*
 * Holds the steps that traffic board and traffic serve share: reading bounded whole numbers and
 * dates from options, reading a ClockTime on a zone's clock, choosing an airport's zone, writing a
 * board, and reporting what the reader met. readClockTime produces the ClockTime that boardMoment
 * turns into GMT seconds on the zone that airportZone supplies. The Errors point the user at GMT,
 * and the diagnostics go to standard error so the board alone is the output.
 */
#include "cli/TrafficBoardParts.h"

#include "airlines/AirlineTable.h"
#include "hallview/BoardTable.h"
#include "platform/Error.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace quillby::cli {

namespace {

// The number written in text[first, first + count), all of it digits; -1 otherwise.
int digitsAt(const std::string& text, std::size_t first, std::size_t count) {
    int value = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        // The bounds test comes first, so a text shorter than first + count fails instead of being
        // read past its end.
        if (i >= text.size() || text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::optional<int> readWholeNumber(std::string_view text, int limit) {
    int value = -1;
    // from_chars takes a leading minus but no plus or blanks. A negative value is caught by value
    // < 0, and a number too large for int is reported through `error`.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // end must reach the end of the text, so "12x" fails.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > limit) {
        return std::nullopt;
    }
    return value;
}

std::string wholeNumberProblem(std::string_view name, int limit, std::string_view text) {
    return std::string(name) + " must be a whole number from 0 to " + std::to_string(limit) +
           ", not '" + std::string(text) + "'";
}

int wholeNumber(const ArgumentParser& parser, std::string_view name, int fallback, int limit) {
    const auto text = parser.option(name);
    if (!text) {
        return fallback;
    }
    const std::optional<int> value = readWholeNumber(*text, limit);
    if (!value) {
        parser.fail(wholeNumberProblem(name, limit, *text));
    }
    return *value;
}

std::int64_t nowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::optional<ClockTime> readClockTime(const std::string& text, bool withTime) {
    // The length and separators are checked before any digit is read, which keeps every index
    // below in range: 16 characters for "YYYY-MM-DD HH:MM", 10 for "YYYY-MM-DD".
    if (text.size() != (withTime ? 16u : 10u) || text[4] != '-' || text[7] != '-' ||
        (withTime && ((text[10] != ' ' && text[10] != 'T') || text[13] != ':'))) {
        return std::nullopt;
    }
    // Without a time, hour and minute stay 0, which means midnight.
    ClockTime at{text};
    at.year = digitsAt(text, 0, 4);
    at.month = digitsAt(text, 5, 2);
    at.day = digitsAt(text, 8, 2);
    if (withTime) {
        at.hour = digitsAt(text, 11, 2);
        at.minute = digitsAt(text, 14, 2);
    }
    // A -1 from digitsAt fails these range tests. The round trip through gmtSeconds and gmtTime
    // keeps only days that exist, so for "2025-02-30" the day that comes back is not 30. The year
    // cannot exceed 9999 because it has four digits.
    if (at.year < 1970 || at.month < 1 || at.month > 12 || at.day < 1 || at.day > 31 ||
        at.hour < 0 || at.hour > 23 || at.minute < 0 || at.minute > 59 ||
        zones::gmtTime(zones::gmtSeconds(at.year, at.month, at.day, at.hour, at.minute)).day !=
            at.day) {
        return std::nullopt;
    }
    return at;
}

std::int64_t boardMoment(const std::optional<ClockTime>& at, const zones::LocalZone& zone) {
    if (!at) {
        // With no --at, the board is for the current moment.
        return nowSeconds();
    }
    const auto moment = zone.moment(at->year, at->month, at->day, at->hour, at->minute);
    // moment gives nothing for a local time that the clocks jump over.
    if (!moment) {
        throw Error("The time " + at->text + " does not occur in " + zone.name() +
                    ": the clocks go forward over it");
    }
    return *moment;
}

zones::LocalZone airportZone(const hallview::ReferenceTables& reference, const std::string& icao,
                             std::string_view askGmt) {
    const hallview::ShownZone shown = reference.shownZone(icao, false);
    const std::string ask(askGmt);
    // Only kAirport and kGmt reach the return; every other reason throws.
    switch (shown.why) {
    case hallview::ShownZone::Why::kAirport:
    case hallview::ShownZone::Why::kGmt:
        break;
    case hallview::ShownZone::Why::kNoZoneTable:
        throw Error("Cannot find the airports' time zones, \"AirportZones.csv\", beside the "
                    "program or in share/quillby; give " +
                    ask + " to show GMT");
    case hallview::ShownZone::Why::kUnknownAirport:
        throw Error("No time zone is known for the airport " + icao + "; give " + ask +
                    " to show GMT");
    case hallview::ShownZone::Why::kZoneNotInTzdata:
        throw Error("The time zone " + std::string(shown.airport->zone) + " of " + icao +
                    " is not in this system's zone database (tzdata); give " + ask);
    }
    return shown.zone;
}

void writeBoardTable(const Table& board, OutputFormat format,
                     const std::function<void(std::string_view)>& out) {
    using namespace hallview;
    if (format != OutputFormat::Text) {
        printTable(TableSelection::whole(board), format, out);
        return;
    }
    // A copy is edited, so the caller's table keeps the flight number and designator separate.
    Table shown = board;
    for (RowIndex row = 0; row < shown.rowCount(); ++row) {
        shown.setValue(
            row, kFlight,
            airlines::flightDisplayNumber(board.text(row, kDesignator), board.text(row, kFlight)));
    }
    TableSelection selection = TableSelection::whole(shown);
    // Text shows these eleven columns. kDesignator is left out because it has been folded into
    // kFlight above.
    selection.fields = {kTime, kTimeGmt,  kDate,         kFlight, kAirlineName, kAirport,
                        kCity, kAircraft, kRegistration, kStatus, kRemarks};
    selection.titles = {"time", "time_gmt", "date",         "flight", "airline", "airport",
                        "city", "aircraft", "registration", "status", "remarks"};
    printTable(selection, OutputFormat::Text, out);
}

void printBoardDiagnostics(const traffic::TrafficReading& reading) {
    // Starts from the counts of unlisted diagnostics. Every listed diagnostic except an unread
    // file is added to those counts, while an unread file is printed in full.
    traffic::DiagnosticCounts lines = reading.unlisted;
    for (const traffic::Diagnostic& diagnostic : reading.diagnostics) {
        if (diagnostic.kind == traffic::DiagnosticKind::FileNotRead) {
            std::fprintf(stderr, "%s\n", diagnostic.text().c_str());
        } else {
            lines.add(diagnostic);
        }
    }
    // countsText gives an empty string when there is nothing to count, and then no line is
    // printed.
    if (const std::string counts = traffic::countsText(lines); !counts.empty()) {
        std::fprintf(stderr,
                     "quillby-cli: %s in the traffic files (quillby-cli traffic check lists "
                     "them)\n",
                     counts.c_str());
    }
}

} // namespace quillby::cli
