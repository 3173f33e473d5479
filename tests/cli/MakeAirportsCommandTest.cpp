// quillby-cli make-airports, run as a user runs it.
#include "data/Schemas.h"
#include "data/TableFile.h"
#include "support/Process.h"
#include "support/QuillbyCli.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <iterator>

namespace quillby {
namespace {

using test::readFile;
using test::runQuillbyCli;
using test::TempDir;

// The generator's shape with what it must survive: a header, CR LF, a blank line, a comma and
// doubled quotes inside quotes, letters the code page holds and letters it lacks.
constexpr std::string_view kCsv = "icao,name\r\n"
                                  "EGLL,London Heathrow\r\n"
                                  "LFPG,\"Paris, Charles de Gaulle\"\r\n"
                                  "\r\n"
                                  "EPWR,Wrocław Copernicus\r\n"
                                  "LTBA,\"İstanbul \"\"Atatürk\"\"\"\r\n"
                                  "LSZH,Zürich\r\n";

// The CSV is written under a lower-case name, and the table comes out as "Airport.cds" by default.
TEST(MakeAirportsCommand, BuildsTheAirportTableFromTheCsv) {
    TempDir dir;
    dir.write("airports.csv", kCsv);

    const auto result = runQuillbyCli({"make-airports", "airports.csv"}, dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Seven lines, minus the header and the blank line, give 5 airports.
    EXPECT_EQ(result.out, "Airport.cds: 5 airports\n");
    EXPECT_EQ(result.err, "");

    Table expected = makeAirportTable();
    // These are the names as stored. The two letters the code page lacks turn into plain "l" and
    // "I", "ü" is kept as the byte 0xFC, and doubled quotes become one.
    const std::pair<const char*, const char*> rows[] = {
        {"EGLL", "London Heathrow"},    {"LFPG", "Paris, Charles de Gaulle"},
        {"EPWR", "Wroclaw Copernicus"}, {"LTBA", "Istanbul \"Atat\xFCrk\""},
        {"LSZH", "Z\xFCrich"},
    };
    for (const auto& [code, name] : rows) {
        const RowIndex r = expected.appendRow();
        expected.setValue(r, 0, code);
        expected.setValue(r, 1, name);
    }
    // The made table must equal, byte for byte, what writeTableFile produces from the expected
    // rows, header and padding included.
    writeTableFile(expected, dir / "expected.cds");
    const std::string made = readFile(dir / "Airport.cds");
    EXPECT_EQ(made, readFile(dir / "expected.cds"));

    const Table loaded = readTableFile(dir / "Airport.cds");
    ASSERT_EQ(loaded.fieldCount(), 2u);
    EXPECT_EQ(loaded.fields()[0], (FieldDef{"ICAO_CODE", 4}));
    // The name field is 50 wide, the same limit past which a name is refused below.
    EXPECT_EQ(loaded.fields()[1], (FieldDef{"DESCRIPTION", 50}));
    ASSERT_EQ(loaded.rowCount(), 5u);
    EXPECT_EQ(KeyLookup(loaded, "ICAO_CODE", "DESCRIPTION").find("LTBA"),
              "Istanbul \"Atat\xFCrk\"");

    // Again, into a file whose name differs only in case: the same bytes, in the same file.
    const auto again =
        runQuillbyCli({"make-airports", "--output=airport.CDS", "airports.csv"}, dir.path());
    // Writing to "airport.CDS" replaces the existing Airport.cds: the same bytes, the same name
    // and no new file.
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(readFile(dir / "Airport.cds"), made);
    EXPECT_EQ(test::filesIn(dir.path()),
              (std::vector<std::string>{"Airport.cds", "airports.csv", "expected.cds"}));
}

TEST(MakeAirportsCommand, RefusesAWrongLineNamingItAndWritesNothing) {
    struct Case {
        std::string csv;
        std::string error;
    };
    // The name is 51 characters long, one more than the 50 allowed.
    const std::string longName(51, 'x');
    const Case cases[] = {
        {"icao,name\nEGL,London\n",
         "quillby-cli: 'airports.csv', line 2: 'EGL' is not an airport code (four capital "
         "letters or digits)"},
        {"egll,London\n",
         "quillby-cli: 'airports.csv', line 1: 'egll' is not an airport code (four capital "
         "letters or digits)"},
        {"EGLL,London,Heathrow\n",
         "quillby-cli: 'airports.csv', line 1: expected 2 fields (code,name), found 3"},
        {"EGLL,London\nLIRF\n",
         "quillby-cli: 'airports.csv', line 2: expected 2 fields (code,name), found 1"},
        {"EGLL,\"London\n", "quillby-cli: 'airports.csv', line 1: a quoted field is not closed"},
        {"EGLL,\"London\" Heathrow\n",
         "quillby-cli: 'airports.csv', line 1: text follows the closing quote of a field"},
        {"EGLL,Lon\"don\n",
         "quillby-cli: 'airports.csv', line 1: a quote stands inside a field that is not quoted"},
        {"EGLL,London\n\nLIRF,Rome\nEGLL,Heathrow\n",
         "quillby-cli: 'airports.csv', line 4: 'EGLL' is listed twice (first on line 1)"},
        {"EGLL, \n", "quillby-cli: 'airports.csv', line 1: the airport 'EGLL' has no name"},
        {"EGLL," + longName + "\n",
         "quillby-cli: 'airports.csv', line 1: the name of 'EGLL' is longer than 50 characters"},
        {"EGLL,Z\xFCrich\n", "quillby-cli: 'airports.csv', line 1: the line is not UTF-8 text"},
        {"icao,name\n\n", "quillby-cli: 'airports.csv' lists no airport"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("airports.csv", c.csv);
        // The earlier list must survive every refused CSV unchanged.
        dir.write("Airport.cds", "the earlier list");
        const auto result = runQuillbyCli({"make-airports", "airports.csv"}, dir.path());
        SCOPED_TRACE(c.csv);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, c.error + "\n");
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(readFile(dir / "Airport.cds"), "the earlier list");
        // Exactly two entries means no partial or temporary file was left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator{}),
                  2);
    }
}

TEST(MakeAirportsCommand, ReportsAMissingFileAndWrongUse) {
    TempDir dir;
    const auto missing = runQuillbyCli({"make-airports", "none.csv"}, dir.path());
    // A CSV that cannot be opened is a failure, status 1, with no usage text.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "quillby-cli: Cannot open file \"none.csv\". The system cannot find "
                           "the file specified.\n");

    const auto noCsv = runQuillbyCli({"make-airports", "--output", "a.cds"}, dir.path());
    // A missing CSV argument is wrong use: status 2, with the command's usage on standard error.
    EXPECT_EQ(noCsv.exitCode, 2);
    EXPECT_EQ(noCsv.err.substr(0, noCsv.err.find('\n')), "quillby-cli make-airports: no CSV given");
    EXPECT_NE(noCsv.err.find("quillby-cli make-airports [--output FILE] CSV"), std::string::npos);
    // Neither run writes anything, so the folder stays empty.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

} // namespace
} // namespace quillby
