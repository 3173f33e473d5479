#pragma once

#include "traffic/Diagnostic.h"
#include "traffic/Schedule.h"
#include "traffic/TrafficSets.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace quillby::traffic {

// The forgiving reader of traffic packages: every set's files read into one schedule in GMT.
//
// Flight plan lines: AC#n,REGISTRATION,PCT%,PERIOD,IFR|VFR, then legs of six fields
// DEPARTURE,ARRIVAL,LEVEL,F|R,FLIGHT,AIRPORT. A leg departs where the leg before it arrived; the
// first leg departs from the airport of the last, as the line is a closed circuit. Fields are
// cut by the classic import's GetField, and a line the classic import reads gives the same legs,
// times and repeats here (in GMT). Beyond that the reader takes the packages' forms: "//"
// comments, "//#" lines of switched-off aircraft, blank lines, a byte order mark, blanks around
// the line and its fields, periods in any case and of several weeks, times "w/d/hh:mm[:ss]", and
// "@" or "TNG" before an arrival time.
//
// Weekdays: a file whose comments before its first flight plan say "//FSXDAYS=TRUE" counts its
// weekday digits from Monday = 0; they are turned into the schedule's Sunday = 0 ("0" becomes
// Monday's "1", "6" Sunday's "0"). "//FSXDAYS=FALSE" keeps Sunday = 0. Files without either
// follow ReadOptions::days.
//
// Nothing stops the reader: a line it cannot read is left out with a Diagnostic (skipped), and a
// line it reads but finds suspicious gets one too.

enum class DayNumbering {
    SundayZero, // the classic numbering, the tables' numbering
    MondayZero, // the later simulators' numbering
};

// The airline of an aircraft title as the simulator's aircraft.cfg files give it; nothing when no
// file has the title (such an aircraft never flies in the simulator).
class TitleAirlines {
public:
    virtual ~TitleAirlines() = default;
    virtual std::optional<std::string_view> airlineOf(std::string_view title) = 0;
    // The cruise speed in knots that the title's aircraft.cfg gives; nothing when it gives none.
    virtual std::optional<std::uint16_t> cruiseSpeedOf(std::string_view /*title*/) {
        return std::nullopt;
    }
    // The ATC model ("A321") that the title's aircraft.cfg gives; nothing when it gives none.
    virtual std::optional<std::string_view> modelOf(std::string_view /*title*/) {
        return std::nullopt;
    }
};

using PositionLookup = std::function<std::optional<Position>(std::string_view airport)>;

// The check of fixed arrivals: an "@" arrival sooner than the great-circle distance flown at the
// cruise speed plus this allowance is one no aircraft of that speed can make. Schedules give
// block times, gate to gate; five minutes is less than taxiing out and in, climbing and
// descending slower than cruise ever add to the time in the air, so that only arrivals that are
// truly too soon are told, never an airline's block time however tight.
inline constexpr std::int32_t kTaxiAndClimbAllowance = 5 * 60;

// The traffic compilers take at most this many legs on a line.
inline constexpr std::size_t kMostLegs = 200;

struct ReadOptions {
    DayNumbering days = DayNumbering::SundayZero; // for files without a //FSXDAYS header
    TitleAirlines* titles = nullptr; // null: titles are not checked and airlines stay empty
    PositionLookup knownPositions;   // airports that a set's airports file lacks; may be empty
};

struct ReadSummary {
    std::size_t sets = 0;
    std::size_t aircraft = 0;          // aircraft lines read
    std::size_t planLines = 0;         // flight plan lines read
    std::size_t planLinesSkipped = 0;  // flight plan lines that could not be read
    std::size_t otherLinesSkipped = 0; // aircraft and airports lines that could not be read
    std::size_t switchedOff = 0;       // "//#" lines
    std::size_t comments = 0;          // other "//" lines
    std::size_t blank = 0;
    std::size_t airports = 0;    // airports lines read
    std::size_t occurrences = 0; // leg occurrences read
    std::size_t filesUnread = 0; // files that could not be read at all
    std::size_t pathsUnread = 0; // folders or files given that are not there or cannot be read
    std::size_t skipped() const {
        return planLinesSkipped + otherLinesSkipped + filesUnread + pathsUnread;
    }
};

struct TrafficReading {
    Schedule schedule;
    Diagnostics diagnostics;   // the first of each file (kMostDiagnosticsPerFile, kMostDiagnostics)
    DiagnosticCounts unlisted; // the rest, counted
    ReadSummary summary;
};

// Reads set after set into one schedule, so that a caller can load each set's files just before
// it is read and let them go after: the schedule is all that stays.
class TrafficReader {
public:
    explicit TrafficReader(const ReadOptions& options);
    ~TrafficReader();
    TrafficReader(const TrafficReader&) = delete;
    TrafficReader& operator=(const TrafficReader&) = delete;

    void readSet(const TrafficSource& source);
    // The schedule read so far; a caller that writes each set's occurrences out as it goes may
    // clear them.
    Schedule& schedule();
    TrafficReading finish() &&;

private:
    class State;
    std::unique_ptr<State> m_state;
};

// Every set of `sources` read into one schedule.
TrafficReading readTraffic(std::span<const TrafficSource> sources, const ReadOptions& options);

} // namespace quillby::traffic
