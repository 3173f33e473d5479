// quillby-cli board, run as a user runs it.
#include "cli/CommandLineHere.h"
#include "data/Schemas.h"
#include "data/TableFile.h"
#include "support/Process.h"
#include "support/QuillbyCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace quillby {
namespace {

using test::runQuillbyCli;

// Three airports and three legs around Rome; Roma Urbe has no flights.
void writeTables(const std::filesystem::path& dir) {
    // Builds the airport table with a four-character code and a thirty-character description,
    // saved as Airport.cds.
    Table airports({{"ICAO_CODE", 4}, {"DESCRIPTION", 30}});
    for (const auto& [code, name] :
         {std::pair{"LIRF", "Roma Fiumicino"}, std::pair{"LSZH", "Z\xFCrich"},
          std::pair{"LIRU", "Roma Urbe"}}) {
        const RowIndex r = airports.appendRow();
        airports.setValue(r, 0, code);
        airports.setValue(r, 1, name);
    }
    writeTableFile(airports, dir / "Airport.cds");

    // Each flight row sets only the fields the board uses. Departures set the destination name,
    // the return leg sets the departure name, and the scheduling strings list weekday digits:
    // "0123456" runs daily, while "3" runs only on Wednesday.
    Table flights = makeFlightTable();
    using namespace flightTable;
    const std::vector<std::vector<std::pair<std::string_view, const char*>>> rows = {
        {{kIcaoCodeDep, "LIRF"},
         {kIcaoCodeArr, "LSZH"},
         {kDestApt, "Z\xFCrich"},
         {kAirline, "Swiss"},
         {kFlight, "LX1727"},
         {kTimeDep, "11:25"},
         {kTimeArr, "13:00"},
         {kSchedulingDep, "0123456"},
         {kSchedulingArr, "0123456"}},
        {{kIcaoCodeDep, "LIRF"},
         {kIcaoCodeArr, "LSZH"},
         {kDestApt, "Z\xFCrich"},
         {kAirline, "Alitalia"},
         {kFlight, "AZ572"},
         {kTimeDep, "07:05"},
         {kTimeArr, "08:40"},
         {kSchedulingDep, "3"},
         {kSchedulingArr, "3"}},
        {{kIcaoCodeDep, "LSZH"},
         {kDepApt, "Z\xFCrich"},
         {kIcaoCodeArr, "LIRF"},
         {kAirline, "Swiss"},
         {kFlight, "LX1726"},
         {kTimeDep, "08:00"},
         {kTimeArr, "09:35"},
         {kSchedulingDep, "0123456"},
         {kSchedulingArr, "0123456"}},
    };
    for (const auto& row : rows) {
        const RowIndex r = flights.appendRow();
        for (const auto& [field, value] : row) {
            flights.setValue(r, field, value);
        }
    }
    writeTableFile(flights, dir / "flight.cds");
}

TEST(BoardCommand, PrintsTheWindowsColumnsOfTheDirectionInTimeOrder) {
    test::TempDir dir;
    writeTables(dir.path());
    // Day 3 is Wednesday. Departures are printed in departure-time order, so AZ572 at 07:05 comes
    // before LX1727 at 11:25 even though it was written later.
    auto result = runQuillbyCli({"board", "--weekday", "3", "LIRF"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Each column is as wide as its longest entry plus a two-space gap. "Alitalia" makes AIRLINE
    // eight wide and the destination name makes TO six. A row stops after its last non-empty
    // value.
    EXPECT_EQ(result.out, "Departures from LIRF Roma Fiumicino, Wednesday\n\n"
                          "AIRLINE   FLIGHT  TO      TIME DEP.  TIME EFF.  NOTE\n"
                          "--------  ------  ------  ---------  ---------  ----\n"
                          "Alitalia  AZ572   Zürich  07:05\n"
                          "Swiss     LX1727  Zürich  11:25\n");

    EXPECT_EQ(result.err, "");
}

// For programs, the columns are the table's fields under their names, with the other airport's
// code beside its name.
TEST(BoardCommand, PrintsTheTablesFieldNamesInCsvAndJson) {
    test::TempDir dir;
    writeTables(dir.path());
    // On Sunday only the daily flight leaves. CSV uses the field names and leaves the empty
    // TIME_NEW and NOTE blank.
    auto result = runQuillbyCli({"board", "--weekday=0", "--format", "csv", "LIRF"}, dir.path());
    EXPECT_EQ(result.out, "AIRLINE,FLIGHT,ICAO_CODE_ARR,DEST_APT,TIME_DEP,TIME_NEW,NOTE\n"
                          "Swiss,LX1727,LSZH,Zürich,11:25,,\n");

    // "FLIGHT.CDS" differs in case from the file on disk and still opens. Arrivals swap in the
    // departure code, the departure name and the arrival time.
    result = runQuillbyCli({"board", "--arrivals", "--weekday", "3", "--format", "csv", "--flights",
                            "FLIGHT.CDS", "LIRF"},
                           dir.path());
    EXPECT_EQ(result.out, "AIRLINE,FLIGHT,ICAO_CODE_DEP,DEP_APT,TIME_ARR,TIME_NEW,NOTE\n"
                          "Swiss,LX1726,LSZH,Zürich,09:35,,\n");

    result = runQuillbyCli({"board", "--weekday=0", "--format", "json", "LIRF"}, dir.path());
    // JSON opens with a list of fields by name, and the human header "TIME DEP." never appears.
    EXPECT_TRUE(result.out.starts_with("{\"fields\": [{\"name\": \"AIRLINE\", ")) << result.out;
    for (const char* name :
         {"FLIGHT", "ICAO_CODE_ARR", "DEST_APT", "TIME_DEP", "TIME_NEW", "NOTE"}) {
        EXPECT_NE(result.out.find(std::string("{\"name\": \"") + name + "\""), std::string::npos)
            << name;
    }
    EXPECT_EQ(result.out.find("TIME DEP."), std::string::npos);
}

// A code the airport list lacks is an error with the nearest codes it holds, the same letters in
// another case first; an airport without flights gets its empty board and a line that says so.
TEST(BoardCommand, NamesAnUnknownCodeAndSaysWhenAnAirportHasNoFlights) {
    test::TempDir dir;
    writeTables(dir.path());
    // "lirf" differs from LIRF only in case, so LIRF comes first. "LIRX" is one letter off both
    // LIRF and LIRU, and "LSZ" lists only LSZH. "KJFK" gets no list of nearest codes.
    const std::pair<const char*, const char*> unknown[] = {
        {"lirf", "quillby-cli: 'lirf' is not an airport of \"Airport.cds\"; nearest: LIRF, LIRU\n"},
        {"LIRX", "quillby-cli: 'LIRX' is not an airport of \"Airport.cds\"; nearest: LIRF, LIRU\n"},
        {"LSZ", "quillby-cli: 'LSZ' is not an airport of \"Airport.cds\"; nearest: LSZH\n"},
        {"KJFK", "quillby-cli: 'KJFK' is not an airport of \"Airport.cds\"\n"},
    };
    for (const auto& [code, message] : unknown) {
        const auto result = runQuillbyCli({"board", "--weekday", "3", code}, dir.path());
        // Each unknown code exits with 1 and prints nothing on standard output.
        EXPECT_EQ(result.exitCode, 1) << code;
        EXPECT_EQ(result.err, message);
        EXPECT_EQ(result.out, "");
    }

    // LIRU has no flights, yet the header is still printed, sized by the column titles alone, and
    // a line then says there are no departures.
    auto result = runQuillbyCli({"board", "--weekday", "3", "LIRU"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Departures from LIRU Roma Urbe, Wednesday\n\n"
                          "AIRLINE  FLIGHT  TO  TIME DEP.  TIME EFF.  NOTE\n"
                          "-------  ------  --  ---------  ---------  ----\n"
                          "No departures from LIRU on Wednesday\n");
    // In CSV the no-arrivals note goes to standard error, standard output holds only the header,
    // and the exit code stays 0.
    result = runQuillbyCli({"board", "--arrivals", "--weekday", "3", "--format", "csv", "LIRU"},
                           dir.path());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "AIRLINE,FLIGHT,ICAO_CODE_DEP,DEP_APT,TIME_ARR,TIME_NEW,NOTE\n");
    EXPECT_EQ(result.err, "quillby-cli: No arrivals at LIRU on Wednesday\n");
}

// Started in a folder without an airport list, the command reads the tables of Quillby's data
// folder, as the window does, and says so.
TEST(BoardCommand, FindsTheTablesInTheWindowsWorkingFolder) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "elsewhere");
    std::filesystem::create_directories(dir / "data/quillby");
    writeTables(dir / "data/quillby");
    // The command runs from "elsewhere", which holds no Airport.cds, so it uses the quillby folder
    // under the XDG data folder and names it on standard error.
    const auto result = test::runCommandLineHere(
        {"board", "--weekday", "3", "LIRF"}, dir / "elsewhere",
        {.home = dir.path().string(), .xdgDataHome = (dir / "data").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("Departures from LIRF Roma Fiumicino, Wednesday\n"))
        << result.out;
    EXPECT_NE(result.out.find("Alitalia  AZ572"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "quillby-cli: using the tables in " +
                              (dir / "data" / "quillby").string() +
                              " (the current folder holds no Airport.cds)\n");

    // A file named on the command line is where the user says, and nothing is said.
    const auto named = test::runCommandLineHere(
        {"board", "--weekday", "3", "--flights", "../data/quillby/flight.cds", "--airports",
         "../data/quillby/Airport.cds", "LIRF"},
        dir / "elsewhere", {.xdgDataHome = (dir / "elsewhere").string()});
    // The relative paths resolve from the current folder and give the same board as the run above,
    // with nothing said on standard error.
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(named.err, "");
    EXPECT_EQ(named.out, result.out);
}

TEST(BoardCommand, ReportsAMissingTableAndWrongUse) {
    test::TempDir dir;
    writeTables(dir.path());
    // Only the flight table is removed, so the airports load and opening the flights fails.
    std::filesystem::remove(dir / "flight.cds");
    auto result = runQuillbyCli({"board", "LIRF"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    // The message names "Flight.cds" while the removed file was "flight.cds", so it uses the
    // default name rather than the name on disk.
    EXPECT_EQ(result.err, "quillby-cli: Cannot open file \"Flight.cds\". The system cannot find "
                          "the file specified.\n");
    // A weekday outside 0 to 6 is a usage error with exit code 2, and only the first line of its
    // message is checked.
    result = runQuillbyCli({"board", "--weekday", "7", "LIRF"}, dir.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
              "quillby-cli board: --weekday takes a digit from 0 (Sunday) to 6 (Saturday)");
}

// A table of another kind given as the flights is named.
TEST(BoardCommand, NamesAFlightTableOfAnotherKind) {
    test::TempDir dir;
    writeTables(dir.path());
    // Given the airport table as the flights, the command names the missing field TIME_DEP and
    // exits with 1.
    auto result = runQuillbyCli({"board", "--flights", "Airport.cds", "LIRF"}, dir.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "quillby-cli: 'Airport.cds': Field 'TIME_DEP' not found\n");
}

} // namespace
} // namespace quillby
