#include "hallview/BoardRules.h"

#include "traffic/TrafficReader.h"
#include "traffic/TrafficTestSupport.h"
#include "zones/LocalTime.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace quillby::hallview {
namespace {

using traffic::Occurrence;
using traffic::readTraffic;
using traffic::Schedule;
using traffic::TextId;
using traffic::TrafficReading;
using traffic::TrafficSource;
using zones::gmtSeconds;

// Saturday 12 December 2026 is the day of most cases; its Sunday follows.
const char kPlans[] =
    // A daily loop whose first leg arrives after midnight.
    "AC#1,I-AAAA,100%,24Hr,IFR,23:30,00:40,330,F,100,LIML,06:00,07:10,330,F,101,LIRF\n"
    // An 8-hour shuttle: it leaves Fiumicino at 01:00, 09:00 and 17:00.
    "AC#2,I-BBBB,100%,8Hr,IFR,01:00,02:00,330,F,200,LIML,03:00,04:00,330,F,201,LIRF\n"
    // A weekly line leaving on Saturday night and arriving on Sunday.
    "AC#3,I-CCCC,100%,WEEK,IFR,6/23:00,0/01:00,330,F,300,EGLL,1/08:00,1/10:30,330,F,301,LIRF\n"
    // Two more at 23:30: the flight number orders as text, then the registration.
    "AC#1,I-DDDD,100%,24Hr,IFR,23:30,00:40,330,F,1000,LIML,06:00,07:10,330,F,1001,LIRF\n"
    "AC#1,I-0AAA,100%,24Hr,IFR,23:30,00:40,330,F,100,LIML,06:00,07:10,330,F,102,LIRF\n";

class BoardRulesTest : public ::testing::Test {
protected:
    BoardRulesTest() {
        const TrafficSource sources[] = {traffic::test::setOf("", kPlans)};
        m_reading = readTraffic(sources, {});
        m_index.emplace(m_reading.schedule);
    }

    // The board as text: "Sat 23:30 100 I-AAAA LIML Boarding", the other end's code.
    std::vector<std::string> board(const char* airport, std::int64_t at, bool arrivals,
                                   int closedAfter = 10, int hours = 2, std::size_t mostRows = 0) {
        static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        const Schedule& schedule = m_reading.schedule;
        BoardQuery query;
        query.airport = m_reading.schedule.intern(airport);
        query.at = at;
        query.closedAfterMinutes = closedAfter;
        query.hours = hours;
        query.arrivals = arrivals;
        query.mostRows = mostRows;
        std::vector<std::string> texts;
        for (const BoardRow& row : m_index->rows(query)) {
            const Occurrence& occurrence = schedule.occurrences()[row.occurrence];
            const CivilTime time = zones::gmtTime(row.time);
            char clock[32];
            std::snprintf(clock, sizeof clock, "%s %02d %02d:%02d ", kDays[time.weekday], time.day,
                          time.hour, time.minute);
            texts.push_back(clock + std::string(schedule.text(occurrence.flight)) + " " +
                            std::string(schedule.text(schedule.planOf(occurrence).registration)) +
                            " " +
                            std::string(schedule.text(arrivals ? occurrence.from : occurrence.to)) +
                            " " + std::string(boardStatusText(row.status)));
        }
        return texts;
    }

    TrafficReading m_reading;
    std::optional<BoardIndex> m_index;
};

TEST_F(BoardRulesTest, DeparturesFromClosedAfterToTheHorizonInBoardOrder) {
    // 23:20: the weekly 23:00 closed 10 minutes after its time; the 23:30 flights board.
    EXPECT_EQ(board("LIRF", gmtSeconds(2026, 12, 12, 23, 20), false),
              (std::vector<std::string>{
                  "Sat 12 23:30 100 I-0AAA LIML Boarding",
                  "Sat 12 23:30 100 I-AAAA LIML Boarding",
                  "Sat 12 23:30 1000 I-DDDD LIML Boarding",
                  "Sun 13 01:00 200 I-BBBB LIML Scheduled",
              }));
    // 23:10 exactly: the weekly flight is still shown, departed at its time; 23:30 is at most
    // 30 minutes away and boards; the horizon is open: 01:10 would not be shown.
    EXPECT_EQ(board("LIRF", gmtSeconds(2026, 12, 12, 23, 10), false, 10, 1),
              (std::vector<std::string>{
                  "Sat 12 23:00 300 I-CCCC EGLL Departed",
                  "Sat 12 23:30 100 I-0AAA LIML Boarding",
                  "Sat 12 23:30 100 I-AAAA LIML Boarding",
                  "Sat 12 23:30 1000 I-DDDD LIML Boarding",
              }));
    // 22:59: 23:30 is 31 minutes away; the weekly flight boards.
    EXPECT_EQ(board("LIRF", gmtSeconds(2026, 12, 12, 22, 59), false, 10, 1),
              (std::vector<std::string>{
                  "Sat 12 23:00 300 I-CCCC EGLL Boarding",
                  "Sat 12 23:30 100 I-0AAA LIML Scheduled",
                  "Sat 12 23:30 100 I-AAAA LIML Scheduled",
                  "Sat 12 23:30 1000 I-DDDD LIML Scheduled",
              }));
}

// A window asks for its pages' rows only: the first rows of the whole board, in its order and
// with its statuses.
TEST_F(BoardRulesTest, TheFirstRowsOnlyWhenAskedForAsMany) {
    const std::int64_t at = gmtSeconds(2026, 12, 12, 23, 10);
    const std::vector<std::string> whole = board("LIRF", at, false, 10, 24);
    ASSERT_GE(whole.size(), 6u);
    for (const std::size_t most : {1u, 2u, 4u, 5u}) {
        EXPECT_EQ(board("LIRF", at, false, 10, 24, most),
                  std::vector<std::string>(whole.begin(), whole.begin() + most))
            << most;
    }
    EXPECT_EQ(board("LIRF", at, false, 10, 24, whole.size() + 5), whole);
}

TEST_F(BoardRulesTest, WeeklyLegsCrossTheEndOfTheWeekBothWays) {
    // Sunday 00:30, looking 90 minutes back: Saturday's flight of the week before midnight.
    EXPECT_EQ(board("LIRF", gmtSeconds(2026, 12, 13, 0, 30), false, 90, 1),
              (std::vector<std::string>{
                  "Sat 12 23:00 300 I-CCCC EGLL Departed",
                  "Sat 12 23:30 100 I-0AAA LIML Departed",
                  "Sat 12 23:30 100 I-AAAA LIML Departed",
                  "Sat 12 23:30 1000 I-DDDD LIML Departed",
                  "Sun 13 01:00 200 I-BBBB LIML Boarding",
              }));
    // It arrives at Heathrow on Sunday, once a week.
    EXPECT_EQ(board("EGLL", gmtSeconds(2026, 12, 13, 0, 30), true, 10, 24 * 7),
              (std::vector<std::string>{"Sun 13 01:00 300 I-CCCC LIRF Expected"}));
    EXPECT_EQ(board("EGLL", gmtSeconds(2026, 12, 13, 1, 0), true),
              (std::vector<std::string>{"Sun 13 01:00 300 I-CCCC LIRF Landed"}));
    EXPECT_EQ(board("EGLL", gmtSeconds(2026, 12, 13, 1, 11), true), std::vector<std::string>{});
}

TEST_F(BoardRulesTest, DailyLegsFlyEveryDayAndRepeatsWithinTheDay) {
    // Arrivals at Linate after midnight: the daily 23:30 arrives at 00:40, the shuttle at 02:00
    // and every 8 hours.
    EXPECT_EQ(board("LIML", gmtSeconds(2026, 12, 13, 0, 30), true, 10, 10),
              (std::vector<std::string>{
                  "Sun 13 00:40 100 I-0AAA LIRF Expected",
                  "Sun 13 00:40 100 I-AAAA LIRF Expected",
                  "Sun 13 00:40 1000 I-DDDD LIRF Expected",
                  "Sun 13 02:00 200 I-BBBB LIRF Expected",
                  "Sun 13 10:00 200 I-BBBB LIRF Expected",
              }));
    // Two days ahead: each daily departure from Linate twice, on its date.
    std::vector<std::string> flight101;
    for (const std::string& row : board("LIML", gmtSeconds(2026, 12, 14, 12, 0), false, 0, 48)) {
        if (row.find(" 101 ") != std::string::npos) {
            flight101.push_back(row);
        }
    }
    EXPECT_EQ(flight101, (std::vector<std::string>{"Tue 15 06:00 101 I-AAAA LIRF Scheduled",
                                                   "Wed 16 06:00 101 I-AAAA LIRF Scheduled"}));
    EXPECT_EQ(board("KJFK", gmtSeconds(2026, 12, 13, 0, 30), false), std::vector<std::string>{});
}

// A second either side of each change: at the flight's time and 30 minutes before it.
TEST(BoardStatus, ChangesExactlyAtTheFlightsTimeAndThirtyMinutesBefore) {
    constexpr std::int64_t kTime = 1'000'000;
    const struct {
        std::int64_t at;
        bool arrival;
        std::string_view status;
    } cases[] = {
        {kTime + 1, false, "Departed"},
        {kTime, false, "Departed"},
        {kTime - 1, false, "Boarding"},
        {kTime - 30 * 60, false, "Boarding"},
        {kTime - 30 * 60 - 1, false, "Scheduled"},
        {kTime + 1, true, "Landed"},
        {kTime, true, "Landed"},
        {kTime - 1, true, "Expected"},
        {kTime - 30 * 60 - 1, true, "Expected"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(boardStatusText(boardStatus(kTime, c.at, c.arrival)), c.status)
            << (c.arrival ? "arrival" : "departure") << ", shown " << c.at - kTime
            << " s from its time";
    }
}

// A package with flights the simulator will never fly, and training flights: the board says so
// rather than letting them board and land.
TEST(BoardStatus, CancelledForFlightsNeverFlownAndTrainingForTouchAndGoes) {
    const char plans[] =
        "AC#1,I-GOOD,100%,24Hr,IFR,10:00,11:00,330,F,400,LIML,12:00,13:00,330,F,401,LIRF\n"
        // Its title is in no aircraft.cfg.
        "AC#2,I-GONE,100%,24Hr,IFR,10:05,11:05,330,F,500,LIML,12:05,13:05,330,F,501,LIRF\n"
        // ZZZZ is in the airports file nor anywhere else.
        "AC#1,I-LOST,100%,24Hr,IFR,10:15,11:15,330,F,700,ZZZZ,12:15,13:15,330,F,701,LIRF\n"
        // A touch-and-go at Linate, then home; and a circuit at Fiumicino.
        "AC#1,I-TNGA,100%,24Hr,IFR,10:20,TNG11:20,330,F,800,LIML,11:30,12:30,330,F,801,LIRF\n"
        "AC#1,I-CIRC,100%,24Hr,VFR,10:25,11:25,30,F,900,LIRF\n";
    const char aircraft[] = "AC#1,430,\"Boeing 737-400 Alpha\"\n"
                            "AC#2,430,\"Boeing 737-400 Nowhere\"\n";
    const char airports[] = "LIRF,N41* 48.01',E12* 14.33',15\n"
                            "LIML,N45* 26.99',E9* 16.67',353\n";
    traffic::test::FixedTitles titles(
        std::map<std::string, std::string, std::less<>>{{"Boeing 737-400 Alpha", "Alpha Air"}});
    const TrafficSource sources[] = {traffic::test::setOf("", plans, aircraft, airports)};
    TrafficReading reading = readTraffic(sources, traffic::test::withTitles(titles));
    const BoardIndex index(reading.schedule);
    const auto statuses = [&](const char* airport, bool arrivals, std::int64_t at) {
        BoardQuery query;
        query.airport = reading.schedule.intern(airport);
        query.at = at;
        query.hours = 1;
        query.arrivals = arrivals;
        std::vector<std::string> texts;
        for (const BoardRow& row : index.rows(query)) {
            const Occurrence& o = reading.schedule.occurrences()[row.occurrence];
            texts.push_back(std::string(reading.schedule.text(o.flight)) + " " +
                            std::string(boardStatusText(row.status)));
        }
        return texts;
    };
    const std::int64_t morning = gmtSeconds(2026, 12, 12, 9, 59);
    EXPECT_EQ(statuses("LIRF", false, morning),
              (std::vector<std::string>{"400 Boarding", "500 Cancelled", "700 Cancelled",
                                        "800 Boarding", "900 Training"}));
    // After their times: nothing cancelled lands, a touch-and-go does not land either.
    EXPECT_EQ(statuses("LIML", true, gmtSeconds(2026, 12, 12, 11, 5)),
              (std::vector<std::string>{"400 Landed", "500 Cancelled", "800 Training"}));
    EXPECT_EQ(statuses("LIRF", true, gmtSeconds(2026, 12, 12, 11, 20)),
              (std::vector<std::string>{"900 Training"}));
    // The leg after the touch-and-go is an ordinary flight.
    EXPECT_EQ(statuses("LIML", false, gmtSeconds(2026, 12, 12, 11, 20)),
              (std::vector<std::string>{"801 Boarding", "401 Scheduled", "501 Cancelled"}));
}

// Without the simulator's aircraft or a list of airports there is nothing to tell by: no flight is
// called cancelled for a title or an airport that could not be looked up.
TEST(BoardStatus, NothingCancelledWhenNothingCouldBeLookedUp) {
    const TrafficSource sources[] = {traffic::test::setOf(
        "", "AC#1,I-LOST,100%,24Hr,IFR,10:15,11:15,330,F,700,ZZZZ,12:15,13:15,330,F,701,LIRF\n",
        "AC#1,430,\"Boeing 737-400 Nowhere\"\n")};
    TrafficReading reading = readTraffic(sources, {});
    const BoardIndex index(reading.schedule);
    BoardQuery query;
    query.airport = reading.schedule.intern("LIRF");
    query.at = gmtSeconds(2026, 12, 12, 9, 59);
    const std::vector<BoardRow> rows = index.rows(query);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(boardStatusText(rows[0].status), "Boarding");
}

TEST_F(BoardRulesTest, CountsAWeeksMovements) {
    const TextId rome = m_reading.schedule.intern("LIRF");
    // Departures: 3 daily x7 + 3 shuttle x7 + 1 weekly; arrivals: 3 daily x7 + 3 shuttle x7 + 1.
    EXPECT_EQ(m_index->weeklyMovements(rome), 2u * (21 + 21 + 1));
}

} // namespace
} // namespace quillby::hallview
