/*
 * Checks the summaries built from a list of Diagnostic records. countDiagnostics with countsText
 * gives a one-line tally, and groupedReport gives a report grouped by kind, with per-file counts.
 * Each Diagnostic here is built from a file, a line, a message, a flag and a kind; the flag
 * decides whether it counts as something left out or as a warning.
 */
#include "traffic/Diagnostic.h"

#include <gtest/gtest.h>

namespace quillby::traffic {
namespace {

TEST(DiagnosticCountsTest, CountsFilesLinesAndWarningsApart) {
    struct Case {
        Diagnostics diagnostics;
        std::string text;
    };
    const Diagnostic fileNotRead{"A.txt", 0, "cannot read", true, DiagnosticKind::FileNotRead};
    const Diagnostic lineSkipped{"F.txt", 2, "bad", true, DiagnosticKind::PlanLine};
    const Diagnostic warning{"F.txt", 3, "odd", false, DiagnosticKind::FlightRules};
    const Diagnostic setWarning{"F.txt", 0, "no airports", false, DiagnosticKind::NoPosition};
    // Traced: the third case has two flagged lines and three unflagged diagnostics, giving '2
    // lines skipped, 3 warnings'. The line-0 set warning counts like the others. An empty list
    // gives an empty string, and a count of one drops the plural s.
    const Case cases[] = {
        {{}, ""},
        {{warning}, "1 warning"},
        {{lineSkipped, lineSkipped, warning, setWarning, warning}, "2 lines skipped, 3 warnings"},
        {{fileNotRead, lineSkipped}, "1 folder or file not read, 1 line skipped"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(countsText(countDiagnostics(c.diagnostics)), c.text);
    }
}

TEST(GroupedReportTest, GroupsByKindWhatWasLeftOutFirstWithCountsPerFile) {
    const Diagnostics diagnostics = {
        {"F_A.txt", 3, "odd rules", false, DiagnosticKind::FlightRules},
        {"F_A.txt", 4, "bad time; line skipped", true, DiagnosticKind::PlanTime},
        {"F_B.txt", 1, "odd rules again", false, DiagnosticKind::FlightRules},
        {"F_A.txt", 9, "odd rules a third time", false, DiagnosticKind::FlightRules},
        {"Aircraft_A.txt", 2, "not an aircraft line; line skipped", true,
         DiagnosticKind::AircraftLine},
    };
    // The groups whose entries were left out come first, ahead of the flight-rules warnings.
    // Per-file counts follow first-seen order (F_A.txt 2, F_B.txt 1), entries keep their input
    // order rather than being sorted by file, and each group ends with a blank line.
    EXPECT_EQ(groupedReport(diagnostics),
              "Aircraft lines skipped: 1 (Aircraft_A.txt 1)\n"
              "Aircraft_A.txt:2: not an aircraft line; line skipped\n"
              "\n"
              "Flight plan lines skipped for a period or time not read: 1 (F_A.txt 1)\n"
              "F_A.txt:4: bad time; line skipped\n"
              "\n"
              "Flight rules neither IFR nor VFR: 3 (F_A.txt 2, F_B.txt 1)\n"
              "F_A.txt:3: odd rules\n"
              "F_B.txt:1: odd rules again\n"
              "F_A.txt:9: odd rules a third time\n"
              "\n");
    // No diagnostics give no text at all, not even a blank line.
    EXPECT_EQ(groupedReport({}), "");
}

} // namespace
} // namespace quillby::traffic
