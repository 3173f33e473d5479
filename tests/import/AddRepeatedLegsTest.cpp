/*
 * Checks AddRepeatedLegs, which appends further rows for a leg that flies several times a day.
 * Each repeat departs and arrives a whole number of periods after the leg's first row, wrapped
 * into the day. The fixture stores the first row through the same FlightTableWriter the repeats go
 * to, then reads whole columns back in row order. Stored times are the written times less the zone
 * offset in hours, cut to hours and minutes. A time that cannot be read throws ConversionError
 * before any repeat is stored.
 */
#include "import/AddRepeatedLegs.h"

#include "data/Schemas.h"
#include "import/ConversionError.h"
#include "import/LegTime.h"
#include "support/MessageOf.h"
#include "support/TableTexts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillby {
namespace {

namespace ft = flightTable;

// A flight table and the writer the import fills it with.
class FlightRows : public testing::Test {
protected:
    // Stores a daily leg as the import does: its first row, then its repeats within the day.
    void storeDailyLeg(int period, std::string_view departure, std::string_view arrival,
                       int offset) {
        // The first row takes its times and weekdays from readLegTime; AddRepeatedLegs gets the
        // raw texts and the offset and reads them again itself.
        const LegTime dep = readLegTime(departure, false, offset);
        const LegTime arr = readLegTime(arrival, false, offset);
        const FlightLeg first{"Alitalia",        "LIRF",        "Roma Fiumicino", "EGLL",
                              "London Heathrow", "2027",        dep.time(),       arr.time(),
                              dep.weekdays(),    arr.weekdays()};
        m_writer.append(first);
        AddRepeatedLegs(m_writer, {first, period, departure, arrival, offset});
    }

    std::vector<std::string> column(std::string_view field) const {
        return test::columnTexts(m_table, field);
    }

    using Texts = std::vector<std::string>;
    // m_table is declared before m_writer, so it is built first and already exists when the writer
    // is given it.
    Table m_table = makeFlightTable();
    FlightTableWriter m_writer{m_table};
};

TEST_F(FlightRows, RepeatsADailyLegThroughTheDayInLocalTime) {
    storeDailyLeg(8, "08:00:00", "09:15:30", 2);
    // 08:00 less the offset 2 stores 06:00; a period of 8 gives 24 / 8 = 3 flights, so two repeats
    // at 14:00 and 22:00.
    EXPECT_EQ(column(ft::kTimeDep), (Texts{"06:00", "14:00", "22:00"}));
    // 09:15:30 less 2 hours gives 07:15 with the seconds dropped, then 15:15 and 23:15 at the same
    // period.
    EXPECT_EQ(column(ft::kTimeArr), (Texts{"07:15", "15:15", "23:15"}));
}

TEST_F(FlightRows, WrapsRepeatsPastMidnight) {
    storeDailyLeg(12, "20:00:00", "23:59:59", 0);
    storeDailyLeg(12, "23:30:00", "00:10:00", -2);
    // 20:00 + 12 h wraps to 08:00; with offset -2, 23:30 becomes 01:30 and its repeat 13:30, and
    // the arrival 00:10 becomes 02:10.
    EXPECT_EQ(column(ft::kTimeDep), (Texts{"20:00", "08:00", "01:30", "13:30"}));
    EXPECT_EQ(column(ft::kTimeArr), (Texts{"23:59", "11:59", "02:10", "14:10"}));
}

TEST_F(FlightRows, RepeatsCarryTheLegsValuesAndFlyEveryDay) {
    storeDailyLeg(12, "06:00:00", "07:00:00", 0);
    ASSERT_EQ(m_table.rowCount(), 2u);
    // Row 0 is the first row; row 1 is the one repeat that a period of 12 gives.
    const RowIndex repeat = 1;
    const std::pair<std::string_view, std::string_view> expected[] = {
        {ft::kIcaoCodeDep, "LIRF"},      {ft::kDepApt, "Roma Fiumicino"},
        {ft::kIcaoCodeArr, "EGLL"},      {ft::kDestApt, "London Heathrow"},
        {ft::kAirline, "Alitalia"},      {ft::kFlight, "2027"},
        {ft::kTimeDep, "18:00"},         {ft::kTimeArr, "19:00"},
        {ft::kSchedulingDep, "0123456"}, {ft::kSchedulingArr, "0123456"},
    };
    for (const auto& [field, text] : expected) {
        EXPECT_EQ(m_table.value(repeat, m_table.fieldIndex(field)), text) << field;
    }
    // Fields the leg does not set stay without a value in the repeat.
    EXPECT_FALSE(m_table.value(repeat, m_table.fieldIndex(ft::kTimeNew)));
    EXPECT_FALSE(m_table.value(repeat, m_table.fieldIndex(ft::kNote)));
}

TEST_F(FlightRows, PeriodGivesTheNumberOfOccurrencesInADay) {
    // The number of flights is 24 divided by the period, rounded down: 5 gives 4, 7 gives 3, and
    // 13 to 24 give 1, so no repeat; zero and negative periods add none either.
    const std::pair<int, Texts> cases[] = {
        {5, {"06:00", "11:00", "16:00", "21:00"}},
        {7, {"06:00", "13:00", "20:00"}},
        {13, {"06:00"}},
        {23, {"06:00"}},
        {24, {"06:00"}},
        {0, {"06:00"}}, // cannot divide the day: the leg flies once
        {-6, {"06:00"}},
    };
    for (const auto& [period, times] : cases) {
        Table table = makeFlightTable();
        FlightTableWriter writer(table);
        // The first row is written here with only its departure time; AddRepeatedLegs adds just
        // the repeats.
        writer.append({.departureTime = "06:00:00"});
        AddRepeatedLegs(writer,
                        {.period = period, .departureTime = "06:00:00", .arrivalTime = "07:00:00"});
        Texts stored;
        for (RowIndex row = 0; row < table.rowCount(); ++row) {
            stored.emplace_back(table.text(row, table.fieldIndex(ft::kTimeDep)));
        }
        EXPECT_EQ(stored, times) << "period " << period;
    }

    Table hourly = makeFlightTable();
    FlightTableWriter writer(hourly);
    // With no first row stored, the 24 / 1 - 1 = 23 repeats alone fill the table, from 01:30 to
    // 23:30.
    AddRepeatedLegs(writer, {.period = 1, .departureTime = "00:30:00", .arrivalTime = "01:00:00"});
    ASSERT_EQ(hourly.rowCount(), 23u);
    EXPECT_EQ(hourly.text(22, hourly.fieldIndex(ft::kTimeDep)), "23:30");
}

TEST_F(FlightRows, FirstRowKeepsTheTextAsWrittenWhileRepeatsAreComputed) {
    storeDailyLeg(12, "6:00:00", "7:31:59", 0);
    // The first row holds "6:00:00" cut to the five characters of the field, while the repeat is
    // formatted as 18:00.
    EXPECT_EQ(column(ft::kTimeDep), (Texts{"6:00:", "18:00"}));
    EXPECT_EQ(column(ft::kTimeArr), (Texts{"7:31:", "19:31"})) << "seconds are cut, not rounded";
}

TEST_F(FlightRows, ATimeThatCannotBeReadStopsBeforeAnyRepeatIsStored) {
    m_writer.append({.departureTime = "06:00"});
    EXPECT_EQ(test::messageOf<ConversionError>([&] {
                  AddRepeatedLegs(
                      m_writer,
                      {.period = 12, .departureTime = "06:00:00", .arrivalTime = "2x:00:00"});
              }),
              "'2x:00:00' is not a valid time");
    // The table still holds only the row written before the failing call.
    EXPECT_EQ(m_table.rowCount(), 1u);

    // Without a repeat no time is read, so nothing can fail.
    AddRepeatedLegs(
        m_writer, {.period = 13, .departureTime = "2x:00:00", .arrivalTime = "@", .zoneOffset = 2});
    // Period 13 gives a single flight, so the unreadable times are never read and nothing is
    // thrown.
    EXPECT_EQ(m_table.rowCount(), 1u);
}

TEST_F(FlightRows, StoredValuesAreCutToTheirFields) {
    m_writer.append({
        .airline = "Scandinavian Airlines System",
        .departureCode = "LIRF  ",
        .departureName = "Roma Leonardo da Vinci-Fiumicino Airport",
        .arrivalCode = "EGLL",
        .arrivalName = "London Heathrow",
        .flight = "12345678",
        .departureTime = "06:31:59",
        .arrivalTime = "07:00",
        .departureWeekdays = "3",
        .arrivalWeekdays = "4",
    });
    // Each value is cut to its field's width: airline 15, airport name 30, flight 7 and time 5
    // characters; "LIRF  " is stored as "LIRF".
    const std::pair<std::string_view, std::string_view> expected[] = {
        {ft::kAirline, "Scandinavian Ai"},
        {ft::kIcaoCodeDep, "LIRF"},
        {ft::kDepApt, "Roma Leonardo da Vinci-Fiumici"},
        {ft::kFlight, "1234567"},
        {ft::kTimeDep, "06:31"},
        {ft::kSchedulingDep, "3"},
        {ft::kSchedulingArr, "4"},
    };
    for (const auto& [field, text] : expected) {
        EXPECT_EQ(m_table.text(0, m_table.fieldIndex(field)), text) << field;
    }
}

} // namespace
} // namespace quillby
