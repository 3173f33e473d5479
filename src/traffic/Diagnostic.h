#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillby::traffic {

// What a diagnostic is about, so that a report can group them: the kinds that leave something
// out come first, as they matter most.
enum class DiagnosticKind {
    FileNotRead,     // a file that could not be read, or a second file of its kind in a set
    Markup,          // an XML markup fault, after which a FlightGear file is not read
    AirportLine,     // an airports file's line that could not be read
    AircraftLine,    // an aircraft file's line that could not be read, or a second AC#n
    PlanLine,        // a flight plan line of another shape
    PlanTime,        // a flight plan line whose period or time could not be read
    UnknownTitle,    // a title no aircraft.cfg has
    FixedArrival,    // an "@" arrival no aircraft of that speed can make
    AirportCode,     // an airport code that is not 3 or 4 letters or digits
    MissingAircraft, // an AC#n that the set's aircraft file lacks
    NoPosition,      // an airport without a position
    CruiseSpeed,     // a cruise speed that is not a number of knots
    Registration,    // one registration on two lines
    ExtraFields,     // fields after the last complete leg
    TooManyLegs,     // more legs than the traffic compilers take
    FlightRules,     // neither IFR nor VFR
    MissingLetters,  // UTF-8 characters that Windows-1252 lacks
};

// Something the traffic reader met in a file and could not read, or found suspicious. Reading
// never stops for one: it is reported and the rest of the file is read.
struct Diagnostic {
    std::string file;     // the file as it was found (its path, UTF-8)
    std::size_t line = 0; // counted from 1; 0 for the file as a whole
    std::string message;  // UTF-8
    bool skipped = false; // the line was left out; otherwise it was read and only looks wrong
    DiagnosticKind kind = DiagnosticKind::FileNotRead;

    // "file:line: message", or "file: message" for the file as a whole; a control character of
    // the file's name or the message shown as "\xNN", so that neither can forge a line.
    std::string text() const;
};

using Diagnostics = std::vector<Diagnostic>;

// A field of a traffic file as a diagnostic quotes it: 'TEXT', in UTF-8, as the classic reader
// quotes a value (control characters as "\xNN", cut after kMessageTextLimit bytes).
std::string quotedField(std::string_view text);

// The most diagnostics a reading keeps of one file, and of all files: a file of a million bad
// lines is counted, not held in memory line by line.
inline constexpr std::size_t kMostDiagnosticsPerFile = 1000;
inline constexpr std::size_t kMostDiagnostics = 20000;

// How many files were not read, lines skipped and warnings there are.
struct DiagnosticCounts {
    std::size_t filesNotRead = 0;
    std::size_t linesSkipped = 0;
    std::size_t warnings = 0;

    void add(const Diagnostic& diagnostic);
    std::size_t total() const { return filesNotRead + linesSkipped + warnings; }
};
// The counts of `diagnostics` and of those not kept (`unlisted`).
DiagnosticCounts countDiagnostics(const Diagnostics& diagnostics,
                                  const DiagnosticCounts& unlisted = {});

// "and 3 more not listed (2 lines skipped, 1 warning): only the first 1000 of a file and 20000
// in all are kept"; "" when every one is listed.
std::string unlistedText(const DiagnosticCounts& unlisted);

// "1 folder or file not read, 2 lines skipped, 3 warnings", leaving out what there is none of; ""
// when there is nothing.
std::string countsText(const DiagnosticCounts& counts);

// The diagnostics grouped by kind, what was left out first: for each kind a heading with its
// count and its count per file, then its diagnostics' texts in the order they were found, a
// blank line after each group, and at the end what is not listed. "" when there are none.
std::string groupedReport(const Diagnostics& diagnostics, const DiagnosticCounts& unlisted = {});

} // namespace quillby::traffic
