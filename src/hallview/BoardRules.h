#pragma once

#include "traffic/Schedule.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillby::hallview {

// What a hall board shows of one airport at a moment: the departures (or arrivals) of the
// schedule whose times lie from a few minutes before the moment to some hours after it, each
// on its date, with its status. Moments are whole seconds since 1970-01-01 00:00 GMT.

enum class BoardStatus {
    kDeparted,
    kBoarding,
    kScheduled,
    kLanded,
    kExpected,
    kCancelled, // the simulator will never fly it
    kTraining,  // a touch-and-go or a circuit: it neither lands for good nor takes passengers
};

// "Departed", "Boarding", "Scheduled", "Landed", "Expected", "Cancelled", "Training".
std::string_view boardStatusText(BoardStatus status);

inline constexpr std::int32_t kBoardingMinutes = 30; // a departure boards this long before

// Which flights one side of a board shows: the departures (or arrivals) whose time lies from
// some minutes before the moment to some hours after it.
struct BoardSpan {
    std::int64_t at = 0;                  // the moment shown, GMT
    std::int32_t closedAfterMinutes = 10; // a flight stays this long after its time
    std::int32_t hours = 12;              // how far ahead the board looks
    bool arrivals = false;
    std::size_t mostRows = 0; // the first rows only, as many as a window can show; 0: all
};

// A span at one airport, named as the schedule names its texts.
struct BoardQuery : BoardSpan {
    traffic::TextId airport{};
};

struct BoardRow {
    std::uint32_t occurrence = 0; // index into the schedule's occurrences()
    std::int64_t time = 0;        // the flight's departure (arrival) on this date, GMT
    BoardStatus status = BoardStatus::kScheduled;
};

// The status of a flight whose time is `time`, at the moment `at`: a departure has "Departed"
// at or after its time, "Boarding" up to 30 minutes before it, "Scheduled" before that; an
// arrival has "Landed" at or after its time, "Expected" before it.
BoardStatus boardStatus(std::int64_t time, std::int64_t at, bool arrival);

// The status of an occurrence of the schedule on a board, the rule every board follows: "Cancelled"
// when the simulator will never fly it (the simulator's aircraft.cfg files were searched and none
// has its aircraft's title, or one of its airports is placed nowhere); "Training" for a leg back to
// the airport it left, and on the arrivals side for a touch-and-go; else as above.
BoardStatus boardStatus(const traffic::Schedule& schedule, const traffic::Occurrence& occurrence,
                        std::int64_t time, std::int64_t at, bool arrival);

// The departures and arrivals of every airport of a schedule, found once so that showing an
// airport, or the same airport a minute later, reads only that airport's legs. The schedule
// must outlive the index and not change under it.
class BoardIndex {
public:
    explicit BoardIndex(const traffic::Schedule& schedule);

    // The rows of the board: the occurrences of the airport's legs whose time lies at or after
    // `at` minus the closed-after minutes and before `at` plus the hours, each as often as it
    // falls in that span. A daily leg flies every day at its GMT time (its repeats within the
    // day are occurrences of their own); a weekly leg departs on the GMT weekday of its
    // departure and arrives on that of its arrival, every week. Rows are in time order, then by
    // flight number as text, then by registration.
    std::vector<BoardRow> rows(const BoardQuery& query) const;

    // How many departures and arrivals the airport's legs make in a week, for a list of the
    // busiest airports: a daily leg counts 7 times.
    std::uint32_t weeklyMovements(traffic::TextId airport) const;

    // The airports with a departure or an arrival, each once, in no particular order.
    std::vector<traffic::TextId> airports() const;

private:
    const traffic::Schedule& m_schedule;
    // An airport's departures (or arrivals): the occurrences, and the movements they make in a
    // week, counted as they are indexed rather than by reading them all again.
    struct Movements {
        std::vector<std::uint32_t> occurrences;
        std::uint32_t weekly = 0;
    };
    std::unordered_map<traffic::TextId, Movements> m_departures;
    std::unordered_map<traffic::TextId, Movements> m_arrivals;
};

} // namespace quillby::hallview
