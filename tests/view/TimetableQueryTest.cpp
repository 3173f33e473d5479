/*
 * Checks the timetable query. buildTimetableQuery turns an airport choice, a direction item and a
 * weekday digit into a filter expression, an ordering field and a direction. applyTimetableQuery
 * sets these on a Dataset and calls back with the direction. loadFlightTable opens a table file
 * into a Dataset that keeps the last query, and the expected row indices refer to the six rows of
 * flights().
 */
#include "view/TimetableQuery.h"

#include "data/Schemas.h"
#include "data/TableFile.h"
#include "platform/Error.h"
#include "support/TempDir.h"
#include "view/FlightTableLoad.h"

#include <gtest/gtest.h>

namespace quillby {
namespace {

// Departure code, arrival code, times and weekdays of each row.
Table flights() {
    Table t = makeFlightTable();
    struct Row {
        const char *dep, *arr, *timeDep, *timeArr, *daysDep, *daysArr;
    };
    // Row indices 0 to 5 follow this order. Row 4 departs on day 3 but arrives on day 4, and row 5
    // has an empty departure code.
    const Row rows[] = {
        {"LIRF", "EGLL", "09:00", "11:00", "0123456", "0123456"},
        {"LIRF", "LIMC", "07:00", "08:10", "3", "3"},
        {"EGLL", "LIRF", "06:00", "09:30", "0123456", "0123456"},
        {"LIRF", "KJFK", "06:30", "14:00", "1", "1"},
        {"LIMC", "LIRF", "05:00", "06:10", "3", "4"},
        {"", "LIRF", "04:00", "04:30", "3", "3"},
    };
    for (const Row& r : rows) {
        const RowIndex i = t.appendRow();
        t.setValue(i, flightTable::kIcaoCodeDep, r.dep);
        t.setValue(i, flightTable::kIcaoCodeArr, r.arr);
        t.setValue(i, flightTable::kTimeDep, r.timeDep);
        t.setValue(i, flightTable::kTimeArr, r.timeArr);
        t.setValue(i, flightTable::kSchedulingDep, r.daysDep);
        t.setValue(i, flightTable::kSchedulingArr, r.daysArr);
    }
    return t;
}

// The row indices the dataset shows, in its current order.
std::vector<RowIndex> shown(const Dataset& d) {
    return {d.rows().begin(), d.rows().end()};
}

void apply(const TimetableQuery& q, Dataset& d) {
    // The direction callback is ignored here.
    applyTimetableQuery(q, d, [](Direction) {});
}

const AirportChoice kRome{"Roma Fiumicino", "LIRF"};

TEST(TimetableQuery, BuildsTheFilterOfEachDirectionAndWeekday) {
    struct Case {
        AirportChoice airport;
        int item;
        const char* weekday;
        const char* expression;
        const char* order;
    };
    // Item 0 picks departures, while items 1 and -1 both give arrivals. The choice sets which code
    // field, weekday field and ordering field are used.
    const Case cases[] = {
        {kRome, 0, "3", "ICAO_CODE_DEP = 'LIRF' AND SCHEDULING_DEP LIKE '%3%'", "TIME_DEP"},
        {kRome, 1, "0", "ICAO_CODE_ARR = 'LIRF' AND SCHEDULING_ARR LIKE '%0%'", "TIME_ARR"},
        {kRome, -1, "6", "ICAO_CODE_ARR = 'LIRF' AND SCHEDULING_ARR LIKE '%6%'", "TIME_ARR"},
        // A code whose airport is not in the list shows no name: the code is not used.
        {{"", "XXXX"}, 0, "1", "ICAO_CODE_DEP = '' AND SCHEDULING_DEP LIKE '%1%'", "TIME_DEP"},
    };
    for (const Case& c : cases) {
        const TimetableQuery q = buildTimetableQuery(c.airport, c.item, c.weekday);
        EXPECT_EQ(q.filter.expression(), c.expression);
        EXPECT_EQ(q.indexFieldNames, c.order);
        EXPECT_EQ(q.direction, c.item == 0 ? Direction::Departures : Direction::Arrivals);
    }
}

TEST(TimetableQuery, WeekdayDigitsRunFromSundayToSaturday) {
    // The last field is the weekday, which weekdayDigit gives as a digit from 0 for Sunday to 6
    // for Saturday.
    CivilTime sunday{2026, 12, 13, 10, 0, 0, 0};
    CivilTime saturday{2026, 12, 12, 10, 0, 0, 6};
    EXPECT_EQ(weekdayDigit(sunday), "0");
    EXPECT_EQ(weekdayDigit(saturday), "6");
}

TEST(TimetableQuery, SelectsTodaysRowsOfTheAirportInTimeOrder) {
    Dataset d;
    d.open(flights());
    // For day 3 departures from LIRF, rows 0 (09:00, daily) and 1 (07:00, day 3) match, while row
    // 3 flies only on day 1. In time order that gives 1, then 0.
    apply(buildTimetableQuery(kRome, 0, "3"), d);
    EXPECT_EQ(shown(d), (std::vector<RowIndex>{1, 0})) << "Wednesday departures";
    apply(buildTimetableQuery(kRome, 1, "3"), d);
    // Rows 5 (04:30) and 2 (09:30) arrive on day 3. Row 4 arrives on day 4 and is left out.
    EXPECT_EQ(shown(d), (std::vector<RowIndex>{5, 2})) << "Wednesday arrivals, by arrival time";
    // On day 4, row 4 (06:10) matches by its arrival weekday and comes ahead of row 2 (09:30); row
    // 5 drops out.
    apply(buildTimetableQuery(kRome, 1, "4"), d);
    EXPECT_EQ(shown(d), (std::vector<RowIndex>{4, 2})) << "arrival weekday of a weekly leg";
    // An empty choice filters on an empty code, so only row 5, which has no departure code,
    // remains.
    apply(buildTimetableQuery({"", ""}, 0, "3"), d);
    EXPECT_EQ(shown(d), (std::vector<RowIndex>{5})) << "no airport: rows without a code";
    apply(buildTimetableQuery({"Rome's", "LI'F"}, 0, "3"), d);
    EXPECT_EQ(d.rowCount(), 0u) << "an apostrophe in a code matches nothing";
}

// A table without the arrival time: the filter is set, the ordering fails, and neither the
// columns nor the filtered flag are touched; a grid hears of the filter once.
TEST(TimetableQuery, AStepThatFailsLeavesTheStepsAfterItUndone) {
    Dataset d;
    // There is no TIME_ARR column, so ordering an arrivals query cannot succeed.
    d.open(Table({{"ICAO_CODE_ARR", 4}, {"SCHEDULING_ARR", 7}, {"TIME_DEP", 5}}));
    int heard = 0;
    d.addViewChangedHandler([&heard] { ++heard; });
    bool columnsShown = false;
    EXPECT_THROW(applyTimetableQuery(buildTimetableQuery(kRome, 1, "3"), d,
                                     [&columnsShown](Direction) { columnsShown = true; }),
                 Error);
    // The filter step ran before the failure and stays in place; nothing after it took effect.
    EXPECT_EQ(d.filter().expression(), "ICAO_CODE_ARR = 'LIRF' AND SCHEDULING_ARR LIKE '%3%'");
    EXPECT_EQ(d.indexFieldNames(), "");
    EXPECT_FALSE(columnsShown);
    EXPECT_FALSE(d.filtered());
    EXPECT_EQ(heard, 1);
}

// The query's state lives on the table object: a query before the load leaves the grid empty,
// and the load applies it, ordered by departure time whatever the direction.
TEST(FlightTableLoad, KeepsTheLastQueryAndOrdersByDepartureTime) {
    test::TempDir dir;
    // The file is written as flight.cds and loaded below as Flight.cds, so the load must find it
    // whatever the case of its name.
    writeTableFile(flights(), dir / "flight.cds");
    Dataset d;
    // The query is set while no table is open, so nothing shows yet.
    apply(buildTimetableQuery(kRome, 1, "3"), d);
    EXPECT_EQ(d.rowCount(), 0u);
    loadFlightTable(d, dir / "Flight.cds");
    EXPECT_EQ(d.indexFieldNames(), "TIME_DEP");
    // Row 5 departs at 04:00 and row 2 at 06:00, so departure order gives 5 then 2, even though
    // the filter selects arrivals.
    EXPECT_EQ(shown(d), (std::vector<RowIndex>{5, 2})) << "arrivals filter, departure order";
}

TEST(FlightTableLoad, AMissingFileLeavesTheTableAsItWas) {
    test::TempDir dir;
    writeTableFile(flights(), dir / "Flight.cds");
    Dataset d;
    loadFlightTable(d, dir / "Flight.cds");
    std::filesystem::remove(dir / "Flight.cds");
    EXPECT_THROW(loadFlightTable(d, dir / "Flight.cds"), Error);
    // The failed reload keeps the table loaded before it, still open with its six rows.
    EXPECT_TRUE(d.isOpen());
    EXPECT_EQ(d.rowCount(), 6u);
}

} // namespace
} // namespace quillby
