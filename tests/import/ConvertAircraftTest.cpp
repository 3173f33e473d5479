/*
 * Tests the command that turns a chosen aircraft text list into the aircraft table file. The
 * command asks a chooser callback for the list, asks an airline source about titles and reports
 * progress. It returns a summary of what it converted, or nothing when the choice is cancelled.
 * The fixture saves an earlier one-row table under a name that differs from the target only in
 * case, and keeps that table's bytes. Each test can then check whether that table was replaced or
 * left exactly as it was.
 */
#include "import/ConvertAircraft.h"

#include "data/Schemas.h"
#include "data/TableFile.h"
#include "platform/Error.h"
#include "support/MessageOf.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillby {
namespace {

namespace fs = std::filesystem;

// Every title flies for "KLM"; counts the questions.
class KlmForAll final : public AirlineSource {
public:
    // Ignores the title it is given and gives the same airline every time; asked lets a test prove
    // the source was never consulted.
    std::string_view GetAirline(std::string_view) override {
        ++asked;
        return "KLM";
    }
    int asked = 0;
};

// A working folder holding an earlier aircraft table, saved as "Aircraft.cds".
class ConvertAircraftTest : public testing::Test {
protected:
    // The table is written as "Aircraft.cds" while the tests convert into "aircraft.cds". A test
    // can therefore show that a name differing only in case is replaced rather than joined by a
    // second file.
    ConvertAircraftTest() {
        Table earlier = makeAircraftTable();
        const RowIndex r = earlier.appendRow();
        earlier.setValue(r, 0, "AC#99");
        earlier.setValue(r, 1, "EARLIER");
        writeTableFile(earlier, m_dir / "Aircraft.cds");
        // The raw bytes are kept so that a test can check the file is unchanged byte for byte, not
        // merely equal in rows.
        m_earlierBytes = test::readFile(m_dir / "Aircraft.cds");
    }

    // Names are sorted because directory_iterator gives no order, which keeps the expected lists
    // stable.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir.path())) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir m_dir;
    std::string m_earlierBytes;
    KlmForAll m_airlines;
    NoProgress m_progress;
};

// The chooser records each filter string it is offered and returns the written list. Two lines
// give two rows, each carrying the airline the source answered.
TEST_F(ConvertAircraftTest, ReplacesTheTableWithOneRowPerLine) {
    const fs::path list = m_dir.write("Aircraft.TXT", "AC#1,450,\"A\"\r\nAC#2,450,\"B\"\r\n");
    std::vector<std::string> filters;
    const auto choose = [&](std::string_view filter) {
        filters.emplace_back(filter);
        return std::optional<fs::path>(list);
    };

    const auto done = convertAircraft(choose, m_airlines, m_progress, m_dir / "aircraft.cds");

    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->source, list);
    EXPECT_EQ(done->lines, 2u);
    EXPECT_EQ(done->titlesWithAirline, 2u);
    EXPECT_EQ(filters, (std::vector<std::string>{"Aircraft files (*.txt)|Aircraft.TXT"}));
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"Aircraft.TXT", "Aircraft.cds"}))
        << "the table of the other spelling is replaced, not joined by a second file";
    const Table saved = readTableFile(m_dir / "aircraft.cds");
    ASSERT_EQ(saved.rowCount(), 2u);
    EXPECT_EQ(saved.text(0, 0), "AC#1");
    EXPECT_EQ(saved.text(1, 0), "AC#2");
    EXPECT_EQ(saved.text(1, 1), "KLM");
}

TEST_F(ConvertAircraftTest, ACancelledChoiceKeepsTheEarlierTable) {
    const auto cancel = [](std::string_view) { return std::optional<fs::path>(); };
    EXPECT_EQ(convertAircraft(cancel, m_airlines, m_progress, m_dir / "aircraft.cds"),
              std::nullopt);
    // A cancelled choice returns nullopt before any title is looked up, so asked stays 0.
    EXPECT_EQ(m_airlines.asked, 0);
    EXPECT_EQ(test::readFile(m_dir / "Aircraft.cds"), m_earlierBytes);

    // Nor does it make a table where there was none.
    EXPECT_EQ(convertAircraft(cancel, m_airlines, m_progress, m_dir / "sub.cds"), std::nullopt);
    // Cancelling with a target that did not exist must not create it either.
    EXPECT_FALSE(fs::exists(m_dir / "sub.cds"));
}

TEST_F(ConvertAircraftTest, AListThatCannotBeReadLeavesTheTableAsItWas) {
    const fs::path missing = m_dir / "Missing.TXT";
    const auto choose = [&](std::string_view) { return std::optional<fs::path>(missing); };
    EXPECT_EQ(test::messageOf([&] {
                  (void)convertAircraft(choose, m_airlines, m_progress, m_dir / "aircraft.cds");
              }),
              "Cannot open file \"" + missing.string() +
                  "\". The system cannot find the file specified.");
    // The open failure is thrown before anything is written: the earlier bytes remain and no new
    // file appears.
    EXPECT_EQ(test::readFile(m_dir / "Aircraft.cds"), m_earlierBytes);
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"Aircraft.cds"}));
}

} // namespace
} // namespace quillby
