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
    m_dir.write("t/FlightPlans_AZA.txt",
                "AC#1,I-ABCD,100%,24Hr,IFR,06:00:00,07:30:00,330,F,100,LIML\r\n");
    m_dir.write("t/Aircraft_AZA.txt", "AC#1,430,\"Boeing 737 KLM\"\r\n");
    const char* const commands[] = {
        "dump --format csv flight.cds", // many writes
        "dump Airport.cds",             // one small write, seen at the final flush
        "dump --format csv Many.cds",   // the last piece of the table fails
        "board --flights flight.cds --weekday 1 LIRF",
        "convert-flightplans FlightPlans.TXT",
        "traffic check t", // its status 1 would otherwise say that lines were left out
        "traffic stats t",
        "traffic convert t",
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

// An output that is one of the command's inputs, by another case of its name, through a link or
// "./", is refused before anything is written: every input stays as it was.
TEST_F(OutputSafety, NoCommandWritesOverOneOfItsInputs) {
    m_dir.write("t/FlightPlans_AZA.txt",
                "AC#1,I-ABCD,100%,24Hr,IFR,06:00:00,07:30:00,330,F,100,LIML\r\n");
    m_dir.write("t/Aircraft_AZA.txt", "AC#1,430,\"Boeing 737 KLM\"\r\n");
    m_dir.write("t/Airports_AZA.txt", "LIML,N45* 26.71',E9* 16.61',353\r\n");
    m_dir.write("a.csv", "icao,name\r\nEGLL,London Heathrow\r\n");
    std::filesystem::create_directory(m_dir / "aircraft");
    std::vector<std::filesystem::path> inputs;
    for (const char* name :
         {"FlightPlans.TXT", "Aircraft.TXT", "aircraft.cds", "Airport.cds", "t/FlightPlans_AZA.txt",
          "t/Aircraft_AZA.txt", "t/Airports_AZA.txt", "a.csv"}) {
        inputs.push_back(m_dir / name);
    }
    std::vector<std::string> before;
    for (const auto& input : inputs) {
        before.push_back(test::readFile(input));
    }
    struct Case {
        std::string line;
        std::string output; // as the message names it
        std::string input;
    };
    std::vector<Case> cases = {
        {"convert-flightplans --output flightplans.txt FlightPlans.TXT", "flightplans.txt",
         "FlightPlans.TXT"},
        {"convert-flightplans --output Aircraft.cds FlightPlans.TXT", "Aircraft.cds",
         "aircraft.cds"},
        {"convert-flightplans --airports Airport.cds --output airport.cds FlightPlans.TXT",
         "airport.cds", "Airport.cds"},
        {"convert-aircraft --fs-path . --output AIRCRAFT.txt Aircraft.TXT", "AIRCRAFT.txt",
         "Aircraft.TXT"},
        {"traffic convert --output t/flightplans_aza.txt t", "t/flightplans_aza.txt",
         "t/FlightPlans_AZA.txt"},
        {"traffic convert --output ./t/AIRPORTS_AZA.TXT t", "./t/AIRPORTS_AZA.TXT",
         "t/Airports_AZA.txt"},
        {"traffic convert --output t/Aircraft_AZA.txt t/FlightPlans_AZA.txt", "t/Aircraft_AZA.txt",
         "t/Aircraft_AZA.txt"},
        {"traffic convert --airports Airport.cds --output AIRPORT.CDS t", "AIRPORT.CDS",
         "Airport.cds"},
        {"make-airports --output A.CSV a.csv", "A.CSV", "a.csv"},
        {"make-airports --output ./a.csv a.csv", "./a.csv", "a.csv"},
    };
#ifndef _WIN32
    std::filesystem::create_symlink("FlightPlans.TXT", m_dir / "link.cds");
    std::filesystem::create_symlink("t/Airports_AZA.txt", m_dir / "airports-link.cds");
    cases.push_back(
        {"convert-flightplans --output link.cds FlightPlans.TXT", "link.cds", "FlightPlans.TXT"});
    cases.push_back({"traffic convert --output airports-link.cds t", "airports-link.cds",
                     "t/Airports_AZA.txt"});
#endif
    for (const Case& c : cases) {
        std::vector<std::string> args;
        for (std::size_t start = 0; start < c.line.size();) {
            const std::size_t end = std::min(c.line.find(' ', start), c.line.size());
            args.push_back(c.line.substr(start, end - start));
            start = end + 1;
        }
        const auto result =
            test::runQuillbyCli(args, m_dir.path(), {"TZ=UTC0", "HOME", "WINEPREFIX"});
        EXPECT_EQ(result.exitCode, 1) << c.line;
        const std::string message = "Cannot write file \"" + c.output + "\". It is the input file";
        EXPECT_NE(result.err.find(message), std::string::npos) << c.line << "\n" << result.err;
        std::string input = c.input;
        EXPECT_NE(result.err.find(input.substr(input.rfind('/') + 1) + "\"."), std::string::npos)
            << c.line << "\n"
            << result.err;
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            EXPECT_EQ(test::readFile(inputs[i]), before[i]) << c.line << ": " << inputs[i];
        }
    }
}

} // namespace
} // namespace quillby
