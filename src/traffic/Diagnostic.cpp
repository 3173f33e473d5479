/*
 * Turns the reader's diagnostics into text: single lines, counts by outcome, and a report grouped
 * by kind. DiagnosticCounts::add sorts each diagnostic by its skipped flag and line.
 * countDiagnostics adds a list onto the counts of those not kept, and countsText and unlistedText
 * put those counts into words. groupedReport uses headingOf for each kind and Diagnostic::text for
 * each line.
 */
#include "traffic/Diagnostic.h"

#include "text/Windows1252.h"

#include <algorithm>
#include <map>
#include <utility>

namespace quillby::traffic {

namespace {

// "1 warning", "2 warnings".
std::string counted(std::size_t count, std::string_view one, std::string_view many) {
    // Only a count of exactly 1 takes the singular; 0 reads "0 warnings".
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string_view headingOf(DiagnosticKind kind) {
    switch (kind) {
    case DiagnosticKind::FileNotRead:
        return "Folders and files not read";
    case DiagnosticKind::Markup:
        return "Markup faults: the rest of the file not read";
    case DiagnosticKind::AirportLine:
        return "Airport lines skipped";
    case DiagnosticKind::AircraftLine:
        return "Aircraft lines skipped";
    case DiagnosticKind::PlanLine:
        return "Flight plan lines skipped for their shape";
    case DiagnosticKind::PlanTime:
        return "Flight plan lines skipped for a period or time not read";
    case DiagnosticKind::UnknownTitle:
        return "Titles in no aircraft.cfg: those aircraft never fly";
    case DiagnosticKind::FixedArrival:
        return "Fixed arrivals too soon for the aircraft's speed";
    case DiagnosticKind::AirportCode:
        return "Airport codes not of 3 or 4 letters or digits";
    case DiagnosticKind::MissingAircraft:
        return "Aircraft numbers without an aircraft line, flights without their fleet";
    case DiagnosticKind::NoPosition:
        return "Airports without a position";
    case DiagnosticKind::CruiseSpeed:
        return "Cruise speeds not read";
    case DiagnosticKind::Registration:
        return "Registrations flown on two lines";
    case DiagnosticKind::ExtraFields:
        return "Fields after the last complete leg";
    case DiagnosticKind::TooManyLegs:
        return "Lines of more legs than the traffic compilers take";
    case DiagnosticKind::FlightRules:
        return "Flight rules neither IFR nor VFR";
    case DiagnosticKind::MissingLetters:
        return "UTF-8 characters that Windows-1252 lacks";
    }
    // Reached only for a value outside the listed kinds, since each enumerator returns above.
    return "Other";
}

} // namespace

std::string Diagnostic::text() const {
    std::string result = utf8ForMessage(file);
    if (line > 0) {
        result += ':';
        result += std::to_string(line);
    }
    result += ": ";
    result += utf8ForMessage(message);
    return result;
}

std::string quotedField(std::string_view text) {
    return "'" + windows1252ForMessage(text) + "'";
}

void DiagnosticCounts::add(const Diagnostic& diagnostic) {
    if (!diagnostic.skipped) {
        ++warnings;
    } else if (diagnostic.line == 0) {
        ++filesNotRead;
    } else {
        ++linesSkipped;
    }
}

DiagnosticCounts countDiagnostics(const Diagnostics& diagnostics,
                                  const DiagnosticCounts& unlisted) {
    // Starting from unlisted lets the totals include diagnostics that were counted but not kept.
    DiagnosticCounts counts = unlisted;
    for (const Diagnostic& diagnostic : diagnostics) {
        counts.add(diagnostic);
    }
    return counts;
}

std::string unlistedText(const DiagnosticCounts& unlisted) {
    // Returns an empty string, so groupedReport adds no note when nothing was dropped.
    if (unlisted.total() == 0) {
        return {};
    }
    return "and " + std::to_string(unlisted.total()) + " more not listed (" + countsText(unlisted) +
           "): only the first " + std::to_string(kMostDiagnosticsPerFile) + " of a file and " +
           std::to_string(kMostDiagnostics) + " in all are kept";
}

std::string countsText(const DiagnosticCounts& counts) {
    std::string text;
    const auto add = [&text](std::size_t count, std::string_view one, std::string_view many) {
        if (count > 0) {
            // A ", " goes only before counts after the first one present, so counts of 0, 2 and 1
            // read "2 lines skipped, 1 warning".
            text += (text.empty() ? "" : ", ") + counted(count, one, many);
        }
    };
    add(counts.filesNotRead, "folder or file not read", "folders or files not read");
    add(counts.linesSkipped, "line skipped", "lines skipped");
    add(counts.warnings, "warning", "warnings");
    return text;
}

std::string groupedReport(const Diagnostics& diagnostics, const DiagnosticCounts& unlisted) {
    // The kinds in their order; within one, the files in the order they first come.
    std::map<DiagnosticKind, std::vector<const Diagnostic*>> groups;
    for (const Diagnostic& diagnostic : diagnostics) {
        groups[diagnostic.kind].push_back(&diagnostic);
    }
    std::string report;
    for (const auto& [kind, members] : groups) {
        std::vector<std::pair<std::string_view, std::size_t>> perFile;
        for (const Diagnostic* diagnostic : members) {
            // The linear search keeps each file in the order it first appears within the kind,
            // where a map would sort the files by name.
            auto file = std::find_if(perFile.begin(), perFile.end(), [&](const auto& entry) {
                return entry.first == diagnostic->file;
            });
            if (file == perFile.end()) {
                perFile.emplace_back(diagnostic->file, 1);
            } else {
                ++file->second;
            }
        }
        // A heading reads, for example, "Airport lines skipped: 3 (a.txt 2, b.txt 1)". File names
        // go through utf8ForMessage here as they do in each line.
        report += std::string(headingOf(kind)) + ": " + std::to_string(members.size()) + " (";
        for (std::size_t i = 0; i < perFile.size(); ++i) {
            report += (i == 0 ? "" : ", ") + utf8ForMessage(perFile[i].first) + " " +
                      std::to_string(perFile[i].second);
        }
        report += ")\n";
        for (const Diagnostic* diagnostic : members) {
            report += diagnostic->text() + "\n";
        }
        report += "\n";
    }
    // The note on diagnostics not listed comes last, followed by a blank line like each group.
    if (const std::string more = unlistedText(unlisted); !more.empty()) {
        report += more + "\n\n";
    }
    return report;
}

} // namespace quillby::traffic
