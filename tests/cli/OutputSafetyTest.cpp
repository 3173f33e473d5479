// quillby-cli where its output cannot be written or would replace its input, and with a table
// read through a pipe.
#include "data/Schemas.h"
#include "data/TableFile.h"
#include "support/Process.h"
#include "support/QuillbyCli.h"
#include "support/TempDir.h"
#include "support/TrafficTables.h"

#include <gtest/gtest.h>

namespace quillby {
namespace {

using test::runProcess;
using test::TempDir;

// Runs a shell command line in `folder`, the tool's path in $CLI.
test::ProcessResult runShell(const std::string& line, const TempDir& folder) {
    return runProcess("/bin/sh", {"-c", line}, folder.path(),
                      {"CLI=" + test::quillbyCliPath().string(), "TZ=UTC0", "HOME", "WINEPREFIX"});
}

class OutputSafety : public testing::Test {
protected:
    OutputSafety() {
        writeTableFile(test::aircraftFixture(), m_dir / "aircraft.cds");
        writeTableFile(test::airportFixture(), m_dir / "Airport.cds");
        m_dir.write("FlightPlans.TXT",
                    test::readFile(test::fixture("flightplans/FlightPlans.TXT")));
        m_dir.write("Aircraft.TXT", "AC#1,450,\"Boeing 737 KLM\"\r\n");
    }

    TempDir m_dir;
};

// A full disk (/dev/full) under standard output: every command that prints ends with status 1
// and says so, whether a write or only the final flush failed.
TEST_F(OutputSafety, AnOutputThatCannotBeWrittenEndsWithStatusOne) {
#ifdef _WIN32
    GTEST_SKIP() << "/dev/full is a device of Linux";
#endif
    ASSERT_EQ(runShell("\"$CLI\" convert-flightplans FlightPlans.TXT", m_dir).exitCode, 0);
    // More than the standard output's buffer, less than one of the table printer's pieces.
    Table airports = test::airportFixture();
    for (int i = 0; i < 1000; ++i) {
        const RowIndex row = airports.appendRow();
        airports.setValue(row, 0, "K" + std::to_string(100 + i));
        airports.setValue(row, 1, "Airport number " + std::to_string(i));
    }
    writeTableFile(airports, m_dir / "Many.cds");
    const char* const commands[] = {
        "dump --format csv flight.cds", // many writes
        "dump Airport.cds",             // one small write, seen at the final flush
        "dump --format csv Many.cds",   // the last piece of the table fails
        "board --flights flight.cds --weekday 1 LIRF",
        "convert-flightplans FlightPlans.TXT",
    };
    for (const char* command : commands) {
        const auto result = runShell(std::string("\"$CLI\" ") + command + " > /dev/full", m_dir);
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_EQ(result.err, "quillby-cli: cannot write the output: No space left on device\n")
            << command;
    }
}

// A table read through a pipe has no file size: its counts are checked against what it holds.
TEST_F(OutputSafety, DumpReadsATableThroughAPipe) {
#ifdef _WIN32
    GTEST_SKIP() << "the test pipes the program through a POSIX shell";
#endif
    const auto whole = runShell("\"$CLI\" dump --format csv Airport.cds", m_dir);
    ASSERT_EQ(whole.exitCode, 0);
    const auto piped = runShell("cat Airport.cds | \"$CLI\" dump --format csv /dev/stdin", m_dir);
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.out, whole.out);

    // A pipe cut inside its rows is still damaged.
    const auto size = std::filesystem::file_size(m_dir / "Airport.cds");
    const auto cut = runShell("head -c " + std::to_string(size - 3) +
                                  " Airport.cds | \"$CLI\" dump --format csv /dev/stdin",
                              m_dir);
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_NE(cut.err.find("is damaged"), std::string::npos) << cut.err;
}

// An output that is the input, by another case of its name or through a link, is refused before
// anything is written: the input stays.
TEST_F(OutputSafety, AConversionNeverWritesOverItsInput) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows programs do not make symbolic links";
#endif
    std::filesystem::create_symlink("FlightPlans.TXT", m_dir / "link.cds");
    const std::string flightPlans = test::readFile(m_dir / "FlightPlans.TXT");
    const std::string aircraftList = test::readFile(m_dir / "Aircraft.TXT");
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"convert-flightplans --output flightplans.txt FlightPlans.TXT",
         "quillby-cli: Cannot write file \"flightplans.txt\". It is the input file "
         "\"FlightPlans.TXT\".\n"},
        {"convert-flightplans --output link.cds FlightPlans.TXT",
         "quillby-cli: Cannot write file \"link.cds\". It is the input file "
         "\"FlightPlans.TXT\".\n"},
        {"convert-flightplans --output Aircraft.cds FlightPlans.TXT",
         "quillby-cli: Cannot write file \"Aircraft.cds\". It is the input file "
         "\"aircraft.cds\".\n"},
        {"convert-aircraft --fs-path . --output AIRCRAFT.txt Aircraft.TXT",
         "quillby-cli: Cannot write file \"AIRCRAFT.txt\". It is the input file "
         "\"Aircraft.TXT\".\n"},
    };
    std::filesystem::create_directory(m_dir / "aircraft");
    for (const Case& c : cases) {
        const auto result = runShell("\"$CLI\" " + c.line, m_dir);
        EXPECT_EQ(result.exitCode, 1) << c.line;
        EXPECT_TRUE(result.err.ends_with(c.message)) << c.line << "\n" << result.err;
        EXPECT_EQ(test::readFile(m_dir / "FlightPlans.TXT"), flightPlans) << c.line;
        EXPECT_EQ(test::readFile(m_dir / "Aircraft.TXT"), aircraftList) << c.line;
        EXPECT_EQ(readTableFile(m_dir / "aircraft.cds").rowCount(),
                  test::aircraftFixture().rowCount())
            << c.line;
    }
}

} // namespace
} // namespace quillby
