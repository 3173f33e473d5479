/*
 * Checks how an aircraft list line is split into its number and title, and how importAircraft
 * turns a list into a two-field table of aircraft number and airline. Each line's airline comes
 * from an AirlineSource, asked once per line with that line's title, even an empty one.
 * PreparedAirlines answers from a map and records the questions. The table keeps one row per line
 * in file order, cuts values to their fields and reports progress per line.
 */
#include "import/AircraftImport.h"

#include "data/Schemas.h"
#include "support/RecordedProgress.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace quillby {
namespace {

TEST(AircraftLine, GivesTheNumberAndTheUnquotedTitle) {
    struct Case {
        std::string line;
        std::string number;
        std::string title;
    };
    // The title is the quoted text opening the third field, or an earlier field when the line has
    // fewer commas. Doubled quotes become one, text after the closing quote is dropped, and a
    // blank or bare text gives no title. Without a closing quote the title runs to the end, and
    // NUL and bytes above 0x7F are kept as they are.
    const Case cases[] = {
        {R"(AC#1,450,"Boeing 737-400 KLM")", "AC#1", "Boeing 737-400 KLM"},
        {R"(AC#2,450,"Airbus A320, Lufthansa, D-AIPA")", "AC#2", "Airbus A320, Lufthansa, D-AIPA"},
        {R"(AC#3,450,"The ""Classic"" 737","ignored",12)", "AC#3", R"(The "Classic" 737)"},
        {R"(AC#4,450, "Blank Before")", "AC#4", ""},
        {R"(AC#5,450,Bare Title)", "AC#5", ""},
        {R"(AC#6,"Only One Comma")", "AC#6", "Only One Comma"},
        {R"("No Comma")", "\"No ", "No Comma"},
        {"", "", ""},
        {R"(AC#7,450,"")", "AC#7", ""},
        {R"(AC#8,450,"Lost Closing Quote)", "AC#8", "Lost Closing Quote"},
        {R"(AC#9,450,"Ends In Doubled"")", "AC#9", R"(Ends In Doubled")"},
        {std::string("AC#10,450,\"Nul\0Inside\"", 22), "AC#10", std::string("Nul\0Inside", 10)},
        {"AC#11,450,\"Caf\xE9 \x80\"", "AC#11", "Caf\xE9 \x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(aircraftNumberOf(c.line), c.number);
        EXPECT_EQ(aircraftTitleOf(c.line), c.title);
    }
}

// Answers from a prepared map and remembers the titles it was asked for.
class PreparedAirlines final : public AirlineSource {
public:
    explicit PreparedAirlines(std::map<std::string, std::string, std::less<>> airlines)
        : m_airlines(std::move(airlines)) {}
    // Records every title asked, in order, before looking it up.
    std::string_view GetAirline(std::string_view title) override {
        m_asked.emplace_back(title);
        const auto found = m_airlines.find(title);
        // The view points into m_airlines and stays valid while this object lives; an unknown
        // title gets an empty view.
        return found == m_airlines.end() ? std::string_view() : std::string_view(found->second);
    }
    std::vector<std::string> m_asked;

private:
    std::map<std::string, std::string, std::less<>> m_airlines;
};

// Pairs the ACN and airline text of every row, in row order.
std::vector<std::pair<std::string, std::string>> aircraftRowsOf(const Table& table) {
    std::vector<std::pair<std::string, std::string>> rows;
    const std::size_t acn = table.fieldIndex(aircraftTable::kAcn);
    const std::size_t airline = table.fieldIndex(aircraftTable::kAirline);
    for (RowIndex r = 0; r < table.rowCount(); ++r) {
        rows.emplace_back(table.text(r, acn), table.text(r, airline));
    }
    return rows;
}

TEST(AircraftImport, WritesOneRowPerLineInFileOrder) {
    const TextLines lines("AC#1,450,\"Boeing 737 KLM\"\r\n"
                          "AC#1234567,450,\"Boeing 737 KLM\"\r\n"
                          "\r\n"
                          "AC#3,450,\"Long Airline\"\r\n"
                          "AC#4,450,\"No Airline Key\"\r\n"
                          "AC#5,450,\"Unknown\"\r\n"
                          "AC#1,450, \"Boeing 737 KLM\"\r\n");
    PreparedAirlines airlines({{"Boeing 737 KLM", "KLM"},
                               {"Long Airline", "Koninklijke Luchtvaart Maatschappij N.V."},
                               {"No Airline Key", "0"}});
    test::RecordedProgress progress;

    const AircraftImport result = importAircraft(lines, airlines, progress);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"AC#1", "KLM"},
        {"AC#123", "KLM"}, // cut to the field's 6 characters
        {"", ""},          // a blank line still gives a row
        {"AC#3", "Koninklijke Luchtvaart Maatsch"},
        {"AC#4", "0"},
        {"AC#5", ""},
        {"AC#1", ""}, // a duplicate number is a row of its own; a blank before the quote: no title
    };
    EXPECT_EQ(aircraftRowsOf(result.table), expected);
    // One question per line in order; the blank line and the line with a blank before its quote
    // ask with an empty title.
    EXPECT_EQ(airlines.m_asked,
              (std::vector<std::string>{"Boeing 737 KLM", "Boeing 737 KLM", "", "Long Airline",
                                        "No Airline Key", "Unknown", ""}));
    // Four lines got a non-empty answer: the two KLM lines, Long Airline and "0"; the last AC#1
    // line got no title and so no airline.
    EXPECT_EQ(result.titlesWithAirline, 4u);
    // Progress is set to 0, given the range 0 to 7 lines, then moved to positions 0 through 6, one
    // per line.
    EXPECT_EQ(progress.calls,
              (std::vector<std::string>{"position 0", "min 0", "max 7", "position 0", "position 1",
                                        "position 2", "position 3", "position 4", "position 5",
                                        "position 6"}));
    // The sizes 6 and 30 are what cut "AC#1234567" and the long airline name above.
    EXPECT_EQ(result.table.fields().size(), 2u);
    EXPECT_EQ(result.table.fields()[0].size, 6u);
    EXPECT_EQ(result.table.fields()[1].size, 30u);
    ASSERT_EQ(result.table.indexes().size(), 1u);
    EXPECT_EQ(result.table.indexes()[0].name, "ACN");
}

TEST(AircraftImport, AnEmptyListGivesAnEmptyTableAndAsksNothing) {
    const TextLines lines("");
    PreparedAirlines airlines({});
    test::RecordedProgress progress;
    const AircraftImport result = importAircraft(lines, airlines, progress);
    EXPECT_EQ(result.table.rowCount(), 0u);
    EXPECT_TRUE(airlines.m_asked.empty());
    // With no lines the range is 0 to 0 and no per-line position follows.
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"position 0", "min 0", "max 0"}));
}

} // namespace
} // namespace quillby
