/*
 * Holds the status rules and BoardIndex, which at construction files each occurrence's index under
 * its departure airport and under its arrival airport. rows steps each of an airport's legs, daily
 * or weekly, through the span, sorts the rows into a total order, keeps the first mostRows if
 * asked and sets each kept row's status last.
 */
#include "hallview/BoardRules.h"

#include "platform/Clock.h"

#include <algorithm>

namespace quillby::hallview {
namespace {

// Sunday 28 December 1969, 00:00 GMT: a week begins on a Sunday, weekday 0.
constexpr std::int64_t kFirstSunday = -4 * std::int64_t{kSecondsPerDay};

// The smallest k with base + k * step >= low.
std::int64_t firstStep(std::int64_t base, std::int64_t step, std::int64_t low) {
    const std::int64_t distance = low - base;
    // A ceiling of distance / step: C++ truncates toward zero, so k is raised only when it falls
    // short. With base 100, step 86400 and low 100000, k goes from 1 to 2, giving 172900.
    std::int64_t k = distance / step;
    if (k * step < distance) {
        ++k;
    }
    return k;
}

} // namespace

std::string_view boardStatusText(BoardStatus status) {
    switch (status) {
    case BoardStatus::kDeparted:
        return "Departed";
    case BoardStatus::kBoarding:
        return "Boarding";
    case BoardStatus::kScheduled:
        return "Scheduled";
    case BoardStatus::kLanded:
        return "Landed";
    case BoardStatus::kExpected:
        return "Expected";
    case BoardStatus::kCancelled:
        return "Cancelled";
    case BoardStatus::kTraining:
        return "Training";
    }
    return "";
}

BoardStatus boardStatus(std::int64_t time, std::int64_t at, bool arrival) {
    if (arrival) {
        return time <= at ? BoardStatus::kLanded : BoardStatus::kExpected;
    }
    if (time <= at) {
        return BoardStatus::kDeparted;
    }
    // With at 09:00, a departure at 09:30 is Boarding and one at 09:45 is Scheduled.
    return time <= at + kBoardingMinutes * 60 ? BoardStatus::kBoarding : BoardStatus::kScheduled;
}

BoardStatus boardStatus(const traffic::Schedule& schedule, const traffic::Occurrence& occurrence,
                        std::int64_t time, std::int64_t at, bool arrival) {
    const traffic::AircraftInfo* aircraft = schedule.aircraftOf(schedule.planOf(occurrence));
    // Checked first, so a training leg that will never fly still reads Cancelled.
    if ((aircraft != nullptr && aircraft->titleMissing) || occurrence.unplaced()) {
        return BoardStatus::kCancelled;
    }
    // A touch-and-go is training only on the arrivals side; as a departure it follows its times.
    if (occurrence.from == occurrence.to || (arrival && occurrence.touchAndGo())) {
        return BoardStatus::kTraining;
    }
    return boardStatus(time, at, arrival);
}

BoardIndex::BoardIndex(const traffic::Schedule& schedule) : m_schedule(schedule) {
    const auto& occurrences = schedule.occurrences();
    for (std::uint32_t i = 0; i < occurrences.size(); ++i) {
        const traffic::Occurrence& occurrence = occurrences[i];
        // A daily leg moves every day of the week.
        Movements& departures = m_departures[occurrence.from];
        // Filed on both sides, so a leg from and to the same airport is in that airport's
        // departures and its arrivals.
        departures.occurrences.push_back(i);
        departures.weekly += occurrence.departureDay == traffic::kEveryDay ? 7 : 1;
        Movements& arrivals = m_arrivals[occurrence.to];
        arrivals.occurrences.push_back(i);
        arrivals.weekly += occurrence.arrivalDay == traffic::kEveryDay ? 7 : 1;
    }
}

std::vector<BoardRow> BoardIndex::rows(const BoardQuery& query) const {
    std::vector<BoardRow> rows;
    const auto& index = query.arrivals ? m_arrivals : m_departures;
    const auto found = index.find(query.airport);
    if (found == index.end()) {
        return rows;
    }
    // Widened before multiplying. With at 10:00, 10 minutes and 12 hours, rows run from 09:50 up
    // to, but not including, 22:00.
    const std::int64_t low = query.at - std::int64_t{query.closedAfterMinutes} * 60;
    const std::int64_t high = query.at + std::int64_t{query.hours} * 3600;
    const auto& occurrences = m_schedule.occurrences();
    for (const std::uint32_t i : found->second.occurrences) {
        const traffic::Occurrence& occurrence = occurrences[i];
        const std::int64_t timeOfDay = query.arrivals ? occurrence.arrival : occurrence.departure;
        const std::uint8_t day = query.arrivals ? occurrence.arrivalDay : occurrence.departureDay;
        // A daily leg repeats every day from its time of day on 1970-01-01; a weekly leg repeats
        // every week from its weekday in the week of kFirstSunday.
        const std::int64_t step = day == traffic::kEveryDay ? kSecondsPerDay : kSecondsPerWeek;
        const std::int64_t base =
            day == traffic::kEveryDay
                ? timeOfDay
                : kFirstSunday + std::int64_t{day} * kSecondsPerDay + timeOfDay;
        // Starts at the first repeat at or after low, so a daily leg in a span longer than a day
        // gives several rows.
        for (std::int64_t time = base + firstStep(base, step, low) * step; time < high;
             time += step) {
            rows.push_back({i, time, BoardStatus::kScheduled});
        }
    }
    const traffic::Schedule& schedule = m_schedule;
    // A total order: time, then flight text (compared only when the ids differ), then
    // registration, then the occurrence index, so equal rows always sort the same way.
    const auto earlier = [&](const BoardRow& a, const BoardRow& b) {
        if (a.time != b.time) {
            return a.time < b.time;
        }
        const traffic::Occurrence& x = occurrences[a.occurrence];
        const traffic::Occurrence& y = occurrences[b.occurrence];
        if (x.flight != y.flight) {
            const int order = schedule.text(x.flight).compare(schedule.text(y.flight));
            if (order != 0) {
                return order < 0;
            }
        }
        const int order = schedule.text(schedule.planOf(x).registration)
                              .compare(schedule.text(schedule.planOf(y).registration));
        if (order != 0) {
            return order < 0;
        }
        return a.occurrence < b.occurrence;
    };
    // A window wants its pages, not the airport's whole horizon.
    if (query.mostRows > 0 && rows.size() > query.mostRows) {
        // Orders only the rows that are kept, when the horizon holds more rows than a window
        // shows.
        std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(query.mostRows),
                          rows.end(), earlier);
        rows.resize(query.mostRows);
    } else {
        std::sort(rows.begin(), rows.end(), earlier);
    }
    // Set after trimming, against the moment itself rather than the span's start.
    for (BoardRow& row : rows) {
        row.status = boardStatus(m_schedule, occurrences[row.occurrence], row.time, query.at,
                                 query.arrivals);
    }
    return rows;
}

std::uint32_t BoardIndex::weeklyMovements(traffic::TextId airport) const {
    std::uint32_t count = 0;
    for (const auto* index : {&m_departures, &m_arrivals}) {
        if (const auto found = index->find(airport); found != index->end()) {
            // A leg from and to the same airport counts on both sides.
            count += found->second.weekly;
        }
    }
    return count;
}

std::vector<traffic::TextId> BoardIndex::airports() const {
    std::vector<traffic::TextId> airports;
    airports.reserve(m_departures.size() + m_arrivals.size());
    for (const auto& [airport, unused] : m_departures) {
        airports.push_back(airport);
    }
    for (const auto& [airport, unused] : m_arrivals) {
        if (!m_departures.contains(airport)) {
            airports.push_back(airport);
        }
    }
    return airports;
}

} // namespace quillby::hallview
