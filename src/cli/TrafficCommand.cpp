// quillby-cli traffic check|stats|convert: the traffic packages of a folder read by the forgiving
// reader, checked, counted, or written as the classic flight table.
#include "airlines/AirlineTable.h"
#include "cli/ArgumentParser.h"
#include "cli/Commands.h"
#include "cli/StandardOutput.h"
#include "cli/Stopwatch.h"
#include "cli/TableFolder.h"
#include "cli/TrafficAirportCode.h"
#include "cli/TrafficBoardParts.h"
#include "cli/TrafficStatsOutput.h"
#include "cli/Wording.h"
#include "data/TableFile.h"
#include "data/TableFileNames.h"
#include "data/TableOutput.h"
#include "hallview/BoardAssembly.h"
#include "hallview/BoardTable.h"
#include "hallview/ReferenceTables.h"
#include "hallview/TrafficLoad.h"
#include "import/ShiftTime.h"
#include "platform/Clock.h"
#include "platform/ClockText.h"
#include "platform/Error.h"
#include "platform/TimeZone.h"
#include "text/AsciiCase.h"
#include "text/Windows1252.h"
#include "traffic/FlightTableExport.h"
#include "traffic/TrafficReader.h"
#include "traffic/TrafficSets.h"
#include "zones/AirportZones.h"
#include "zones/LocalTime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillby::cli {

namespace {

namespace fs = std::filesystem;
using traffic::DayNumbering;
using traffic::Diagnostic;

constexpr Option kFsPathOption = {
    "--fs-path", "DIR",
    "the simulator whose aircraft.cfg files give the airlines (default: through Wine)"};
constexpr Option kFsxDaysOption = {
    "--fsx-days", "", "weekdays of files without an FSXDAYS header count from Monday = 0"};
constexpr Option kFs9DaysOption = {
    "--fs9-days", "",
    "weekdays of files without an FSXDAYS header count from Sunday = 0 (default)"};

// check takes no --format: it prints a report, not a table.
constexpr Option kCheckOptions[] = {kFsPathOption, kFsxDaysOption, kFs9DaysOption};
constexpr Option kStatsOptions[] = {
    kFsPathOption,
    {"--format", "text|csv|json", "how to print the tables (default: text)"},
    {"--airport", "ICAO", "also the busiest hours at this airport, in its local time"},
    {"--week", "YYYY-MM-DD",
     "with --airport: the 7 days from this date give the local times (default: from today)"},
    kFsxDaysOption,
    kFs9DaysOption,
};
constexpr Option kConvertOptions[] = {
    kFsPathOption,
    {"--airports", "FILE", "the airport list (default: \"Airport.cds\" in the working folder)"},
    {"--output", "FILE",
     "the flight table to write (default: \"flight.cds\" in the working folder)"},
    {"--strict", "", "stop at the first line that cannot be read and write nothing"},
    kFsxDaysOption,
    kFs9DaysOption,
};

constexpr Option kBoardOptions[] = {
    kFsPathOption,
    {"--at", "\"YYYY-MM-DD HH:MM\"",
     "the moment shown, in the airport's local time (default: the computer's clock)"},
    {"--zone", "airport|gmt", "times in the airport's local time (default) or in GMT"},
    {"--hours", "H", "how many hours ahead the board looks (default: 12)"},
    {"--closed-after", "M", "how many minutes a flight stays after its time (default: 10)"},
    {"--arrivals", "", "the arrivals instead of the departures"},
    {"--format", "text|csv|json", "how to print the board (default: text)"},
    kFsxDaysOption,
    kFs9DaysOption,
};

// `skip` leaves out operands that are not paths, such as the airport code of traffic board (skip
// 1). At least one path must follow them.
std::vector<fs::path> pathsOf(const ArgumentParser& parser, std::size_t skip = 0) {
    if (parser.operands().size() <= skip) {
        parser.fail("no traffic folder or file given");
    }
    // The two day numberings exclude each other, and SundayZero applies when neither is given.
    if (parser.flag("--fsx-days") && parser.flag("--fs9-days")) {
        parser.fail("--fsx-days and --fs9-days cannot be given together");
    }
    return {parser.operands().begin() + static_cast<std::ptrdiff_t>(skip), parser.operands().end()};
}

using hallview::SimulatorTitles;

using Read = hallview::TrafficRead;
using hallview::ReferenceTables;

// An airport that a set's airports file lacks is placed by the reference tables' zone table.
Read readPaths(const ArgumentParser& parser, traffic::TitleAirlines* titles,
               const ReferenceTables& reference, std::size_t skip = 0,
               const std::function<void(traffic::Schedule&)>& afterEachSet = {}) {
    const std::vector<fs::path> paths = pathsOf(parser, skip);
    // --fsx-days selects MondayZero and anything else selects SundayZero. The zone table may be
    // null, in which case airports a set's airports file lacks are not placed.
    return hallview::readTrafficPaths(paths, titles,
                                      parser.flag("--fsx-days") ? DayNumbering::MondayZero
                                                                : DayNumbering::SundayZero,
                                      reference.zoneTableOrNull(), afterEachSet);
}

void printDiagnostics(std::FILE* out, const traffic::TrafficReading& reading) {
    for (const Diagnostic& diagnostic : reading.diagnostics) {
        std::fprintf(out, "%s\n", diagnostic.text().c_str());
    }
    // unlistedText is empty when nothing went unlisted, and then no line is printed.
    if (const std::string more = traffic::unlistedText(reading.unlisted); !more.empty()) {
        std::fprintf(out, "quillby-cli: %s\n", more.c_str());
    }
}

// The commands that work on what was read need something read; why nothing was is told.
void requireSomethingRead(const Read& read) {
    // No set read means every path failed; the diagnostics printed before this say why.
    if (read.reading.summary.sets == 0) {
        throw Error("No traffic folder or file given could be read");
    }
}

// Without the airline table the airlines and flight numbers are shown as the traffic writes them.
void warnWithoutAirlines(const ReferenceTables& reference) {
    if (!reference.airlineTable) {
        std::fprintf(stderr,
                     "quillby-cli: warning: %s. Airlines and flight numbers are shown as the "
                     "traffic writes them.\n",
                     reference.airlinesProblem.c_str());
    }
}

void printSummary(std::FILE* out, const Read& read, const SimulatorTitles& simulator) {
    const traffic::ReadSummary& summary = read.reading.summary;
    // The warnings count covers both the listed diagnostics and the unlisted ones.
    const std::size_t warnings =
        traffic::countDiagnostics(read.reading.diagnostics, read.reading.unlisted).warnings;
    std::fprintf(out, "%s in %s: %s, %s, %s\n", counted(summary.sets, "set").c_str(),
                 counted(read.files, "file").c_str(),
                 counted(summary.aircraft, "aircraft line").c_str(),
                 counted(summary.airports, "airport").c_str(),
                 counted(summary.occurrences, "leg occurrence").c_str());
    std::fprintf(out, "Read %s", counted(summary.planLines, "flight plan line").c_str());
    // The per-kind and per-file details are printed only when something was skipped.
    if (summary.skipped() == 0) {
        std::fprintf(out, "; no line skipped");
    } else {
        std::fprintf(out,
                     "; skipped %s that could not be read (%zu flight plan, %zu aircraft or "
                     "airport)",
                     counted(summary.planLinesSkipped + summary.otherLinesSkipped, "line").c_str(),
                     summary.planLinesSkipped, summary.otherLinesSkipped);
        if (summary.filesUnread > 0) {
            std::fprintf(out, " and %s", counted(summary.filesUnread, "file").c_str());
        }
        if (summary.pathsUnread > 0) {
            std::fprintf(out, " and %zu %s", summary.pathsUnread,
                         summary.pathsUnread == 1 ? "folder or file" : "folders or files");
        }
    }
    std::fprintf(out, "; %zu switched off (//#), %s, %s; %s\n", summary.switchedOff,
                 counted(summary.comments, "comment line").c_str(),
                 counted(summary.blank, "blank line").c_str(),
                 counted(warnings, "warning").c_str());
    // A null title table means the simulator could not be found, so aircraft titles went
    // unchecked.
    if (simulator.titles() == nullptr) {
        std::fprintf(out, "Aircraft titles not checked: no simulator found (give --fs-path DIR)\n");
    }
}

int runTrafficCheck(const ArgumentParser& parser, const Environment& environment) {
    // Called only for its checks, so wrong use is reported before the simulator and tables are
    // loaded; readPaths calls it again.
    pathsOf(parser); // wrong use before any work
    const SimulatorTitles simulator(parser.option("--fs-path"), environment);
    const Read read = readPaths(parser, simulator.titles(), hallview::loadReferenceTables());
    std::fputs(traffic::groupedReport(read.reading.diagnostics, read.reading.unlisted).c_str(),
               stdout);
    printSummary(stdout, read, simulator);
    finishStandardOutput();
    // The report is written either way, but the status is 1 whenever any line, file or path was
    // skipped.
    return read.reading.summary.skipped() == 0 ? 0 : 1;
}

int runTrafficConvert(const ArgumentParser& parser, const Environment& environment) {
    const std::vector<fs::path> paths = pathsOf(parser); // wrong use before any work
    TableFolder folder = TableFolder::fromEnvironment(environment);
    // An --airports or --output value is used as given. Only the files not named go to the working
    // folder, and that may print the folder note.
    const fs::path airportFile = folder.file(parser.option("--airports"), kAirportTableFile);
    const fs::path output = folder.file(parser.option("--output"), kFlightTableFile);
    std::vector<fs::path> inputs = traffic::trafficFilesOf(traffic::findTrafficSets(paths));
    // The airport table is an input as well, so it is checked against the output together with
    // every traffic file.
    inputs.push_back(airportFile);
    refuseOutputOverInputs(output, inputs);
    // The stopwatch starts after the argument checks, so the time printed covers the reading and
    // writing.
    const Stopwatch stopwatch;

    std::optional<Table> airports;
    std::string airportsProblem;
    // A missing or unreadable airport table does not stop the conversion: the flights get a null
    // table, and the problem is told only after the reading's own diagnostics.
    try {
        airports = readTableFile(airportFile);
    } catch (const Error& e) {
        airportsProblem = e.what(); // told after what the reading met
    }
    // The offset applied to the rows comes from the computer's time zone for the current local
    // year.
    const TimeZoneValues zone = timeZoneValues(currentLocalYear());
    traffic::FlightTableFile flights(airports ? &*airports : nullptr,
                                     zoneOffset(zone.timezone, zone.daylight), output);

    const SimulatorTitles simulator(parser.option("--fs-path"), environment);
    // Each set's rows are made as soon as it is read, and its occurrences let go; the rows go to
    // the file in parts: neither the schedule nor the table is ever whole in memory.
    const Read read = readPaths(parser, simulator.titles(), hallview::loadReferenceTables(), 0,
                                [&flights](traffic::Schedule& schedule) {
                                    flights.add(schedule);
                                    schedule.clearOccurrences();
                                });
    // With --strict, diagnostics are printed up to the first skipped one and then the command
    // throws before commit, so the flight table is never written.
    if (parser.flag("--strict") && read.reading.summary.skipped() > 0) {
        bool wholeFile = false;
        for (const Diagnostic& diagnostic : read.reading.diagnostics) {
            std::fprintf(stderr, "%s\n", diagnostic.text().c_str());
            if (diagnostic.skipped) {
                wholeFile = diagnostic.line == 0;
                break;
            }
        }
        throw Error(std::string(wholeFile ? "stopped at a folder or file that cannot be read"
                                          : "stopped at the first line that cannot be read") +
                    " (--strict); " + output.string() + " is not written");
    }
    printDiagnostics(stderr, read.reading);
    // Checked after printing diagnostics, so the user sees why nothing was read before the error.
    requireSomethingRead(read);

    if (!airportsProblem.empty()) {
        std::fprintf(stderr, "quillby-cli: warning: %s Airport names are left empty.\n",
                     airportsProblem.c_str());
    }
    // commit is reached only after every check above that can throw has passed.
    flights.commit();

    // Taken before the summary is printed, so printing is not included in the time.
    const double seconds = stopwatch.seconds();
    printSummary(stdout, read, simulator);
    std::printf("Wrote %s to %s in %.2f s\n", counted(flights.rowCount(), "row").c_str(),
                output.string().c_str(), seconds);
    return finishStandardOutput();
}

// The GMT midnight that begins the week of --week "YYYY-MM-DD", else today's. Checked before any
// work: wrong use.
zones::GmtSeconds weekStart(const ArgumentParser& parser) {
    const auto text = parser.option("--week");
    if (!text) {
        const std::int64_t now = nowSeconds();
        // Today's GMT midnight. For example, now = 90000 gives 90000 - 3600 = 86400.
        return now - now % kSecondsPerDay;
    }
    // --week without --airport is wrong use, even though the week has a default.
    if (!parser.option("--airport")) {
        parser.fail("--week is for the hours of --airport");
    }
    const std::optional<ClockTime> date = readClockTime(*text, false);
    if (!date) {
        parser.fail("--week must be a date \"YYYY-MM-DD\" from 1970 to 9999, not '" + *text + "'");
    }
    // GMT midnight of the given date. The airport's zone is applied later by the statistics.
    return zones::gmtSeconds(date->year, date->month, date->day, 0, 0);
}

int runTrafficStats(const ArgumentParser& parser, const Environment& environment) {
    pathsOf(parser); // wrong use before any work
    const OutputFormat format = parser.format();
    // Read before any work, so a bad --week or --format fails quickly.
    const zones::GmtSeconds week = weekStart(parser);
    const SimulatorTitles simulator(parser.option("--fs-path"), environment);
    const ReferenceTables reference = hallview::loadReferenceTables();
    const Read read = readPaths(parser, simulator.titles(), reference);
    // The statistics are the output; what could not be read goes to standard error.
    printDiagnostics(stderr, read.reading);
    requireSomethingRead(read);
    warnWithoutAirlines(reference);
    std::optional<StatsAirport> airport;
    if (const auto given = parser.option("--airport")) {
        airport.emplace();
        // The code is resolved against the schedule, so it can be checked only once the traffic is
        // read.
        airport->code = trafficAirportCode(*given, read.reading.schedule, reference);
        // The zone is looked up by the upper-case code, because trafficAirportCode may return the
        // traffic's own spelling.
        const hallview::ShownZone shown = reference.shownZone(toAsciiUpper(airport->code), false);
        airport->zone = shown.zone;
        // The statistics go on when no zone is known and record that fact, whereas traffic board
        // throws through airportZone.
        airport->zoneKnown = shown.known();
        airport->weekStart = week;
    }
    printTrafficStats(stdout, read.reading.schedule, format, reference, airport);
    return finishStandardOutput();
}

// --at "YYYY-MM-DD HH:MM"; nullopt when not given. Checked before any work: wrong use.
std::optional<ClockTime> clockTimeOption(const ArgumentParser& parser) {
    const auto text = parser.option("--at");
    if (!text) {
        return std::nullopt;
    }
    const std::optional<ClockTime> at = readClockTime(*text, true);
    if (!at) {
        // parser.fail handles a bad --at, so the optional returned below is always set when --at
        // was given.
        parser.fail("--at must be a date and time \"YYYY-MM-DD HH:MM\" from 1970 to 9999, not '" +
                    *text + "'");
    }
    return at;
}

// Without names the board still shows the codes; said as the command goes on.
void warnWithoutNames(const ReferenceTables& reference) {
    // An empty list means the list file was not found. A problem text means it was found but could
    // not be used.
    if (reference.airportList.empty()) {
        std::fprintf(stderr,
                     "quillby-cli: warning: Cannot find the airport list, \"%s\", beside "
                     "the program or in share/quillby. Airport names are left empty.\n",
                     std::string(kAirportTableFile).c_str());
    } else if (!reference.namesProblem.empty()) {
        std::fprintf(stderr, "quillby-cli: warning: %s Airport names are left empty.\n",
                     reference.namesProblem.c_str());
    }
}

// "2026-12-14 08:40" on the zone's clock.
std::string localDateTimeText(const zones::LocalZone& zone, std::int64_t moment) {
    // The moment in GMT seconds is shown as the zone's local date and time.
    const CivilTime local = zone.localTime(moment);
    return hallview::dateText(local) + " " + hourMinuteText(local.hour, local.minute);
}

// Why a board has no rows, in a sentence: the airport has no such legs at all, or none in the
// span the board looks at.
std::string noFlightsText(const traffic::Schedule& schedule, const ReferenceTables& reference,
                          const std::string& icao, const hallview::BoardSpan& span,
                          const zones::LocalZone& zone) {
    std::string text = span.arrivals ? "No arrivals at " : "No departures from ";
    text += windows1252ToUtf8(icao);
    // The name is looked up by the upper-case code, and an empty name is left out.
    if (const auto name = reference.nameOf(toAsciiUpper(icao)); name && !name->empty()) {
        text += " " + windows1252ToUtf8(*name);
    }
    // An airport with no such legs at all gets no time span, since no span would have any.
    if (!hasLegs(schedule, icao, span.arrivals)) {
        return text + " in the traffic read";
    }
    // The span runs from closedAfterMinutes before the moment to `hours` after it, widened to
    // int64 before multiplying. For example, 08:00 with 10 and 12 gives 07:50 to 20:00.
    return text + " between " +
           localDateTimeText(zone, span.at - std::int64_t{span.closedAfterMinutes} * 60) + " and " +
           localDateTimeText(zone, span.at + std::int64_t{span.hours} * 3600) + " (" + zone.name() +
           ")";
}

int runTrafficBoard(const ArgumentParser& parser, const Environment& environment) {
    // The first operand is the airport; the paths follow it.
    if (parser.operands().empty()) {
        parser.fail("no airport given");
    }
    // skip 1 requires at least one path after the airport.
    pathsOf(parser, 1); // wrong use before any work
    const OutputFormat format = parser.format();
    const std::string zoneChoice = parser.option("--zone", "airport");
    if (zoneChoice != "airport" && zoneChoice != "gmt") {
        parser.fail("--zone must be airport or gmt, not '" + zoneChoice + "'");
    }
    hallview::BoardSpan span;
    // --hours may be up to 672, which is four weeks. --closed-after may be up to one day in
    // minutes.
    span.hours = wholeNumber(parser, "--hours", 12, 24 * 7 * 4);
    span.closedAfterMinutes = wholeNumber(parser, "--closed-after", 10, 24 * 60);
    span.arrivals = parser.flag("--arrivals");
    // --at is parsed before any work, but it can only be read as a moment once the zone is known.
    const std::optional<ClockTime> at = clockTimeOption(parser);

    const SimulatorTitles simulator(parser.option("--fs-path"), environment);
    const ReferenceTables reference = hallview::loadReferenceTables();
    const Read read = readPaths(parser, simulator.titles(), reference, 1);
    // "lirf" means LIRF; the code is known once the traffic is read.
    const std::string icao =
        trafficAirportCode(parser.operands().front(), read.reading.schedule, reference);
    // "gmt" uses the default-made LocalZone. "airport" throws when the airport's zone is unknown.
    const zones::LocalZone zone = zoneChoice == "airport"
                                      ? airportZone(reference, toAsciiUpper(icao), "--zone gmt")
                                      : zones::LocalZone();
    // The moment is computed after the zone because --at is read on that zone's clock.
    span.at = boardMoment(at, zone);
    printBoardDiagnostics(read.reading);
    requireSomethingRead(read);
    warnWithoutNames(reference);
    warnWithoutAirlines(reference);

    const hallview::BoardAssembly boards(read.reading.schedule, reference);
    const hallview::Board board = boards.board(icao, span, zone);
    // The table is written even when it has no rows, so csv and json still carry their headers.
    writeBoardTable(board.table, format, writeStandardOutput);
    if (board.rows.empty()) {
        // Said on the board itself for people, apart from the data for programs.
        const std::string none = noFlightsText(read.reading.schedule, reference, icao, span, zone);
        // For text, the sentence goes onto the board itself. For csv and json, it goes to standard
        // error so the data stays parseable.
        if (format == OutputFormat::Text) {
            writeStandardOutput(none + "\n");
        } else {
            std::fprintf(stderr, "quillby-cli: %s\n", none.c_str());
        }
    }
    return finishStandardOutput();
}

} // namespace

const Command kTrafficBoardCommand{
    "traffic board", "ICAO PATH...",
    "Prints an airport's departures or arrivals around a moment, in its local time", kBoardOptions,
    runTrafficBoard};

const Command kTrafficCheckCommand{
    "traffic check", "PATH...",
    "Reads traffic folders and tells each line it cannot read or finds suspicious", kCheckOptions,
    runTrafficCheck};

const Command kTrafficStatsCommand{
    "traffic stats", "PATH...",
    "Counts the movements of traffic folders per airport, weekday, airline, aircraft, hour",
    kStatsOptions, runTrafficStats};

const Command kTrafficConvertCommand{
    "traffic convert", "PATH...",
    "Writes the flight table of every set of traffic folders, times moved by TZ", kConvertOptions,
    runTrafficConvert};

} // namespace quillby::cli
