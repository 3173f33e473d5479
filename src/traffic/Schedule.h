#pragma once

#include "table/ValuePool.h"
#include "traffic/BlockVector.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillby::traffic {

// The schedule of a traffic folder: every occurrence of every leg of every set, in GMT, with
// where it was written. Texts (airport codes, flight numbers, registrations, titles, airlines,
// file names) are held once each in a pool and named by small ids, so an occurrence costs a few
// dozen bytes however many times its texts recur.

using TextId = ValuePool::Id;

inline constexpr std::uint8_t kEveryDay = 7; // a daily line's legs fly every day
inline constexpr std::uint32_t kNoAircraft = ~std::uint32_t{0};
inline constexpr std::uint32_t kNotAFleet = ~std::uint32_t{0};

// A position on the earth, in degrees (north and east positive).
struct Position {
    double latitude = 0;
    double longitude = 0;
};

// The great-circle distance between two positions, in nautical miles.
double distanceNm(Position a, Position b);
// A distance never shorter than distanceNm, without its sines: north or south along the meridian,
// then east or west along the parallel, at most half the way round the earth.
double distanceBoundNm(Position a, Position b);

// One set: the FlightPlans, Aircraft and Airports files that share a suffix.
struct TrafficSetInfo {
    std::string suffix;   // "_EZY", or "" for the plain set, as the file names write it
    std::string folder;   // where its files lie (UTF-8)
    TextId flightPlans{}; // file names as found, or no value when the set lacks the file
    TextId aircraft{};
    TextId airports{};
};

// One line of a set's aircraft file.
struct AircraftInfo {
    std::uint32_t set = 0;
    std::uint32_t number = 0; // n of AC#n; local to its set
    std::uint32_t line = 0;
    std::uint16_t cruiseSpeed = 0; // knots; 0 when not written
    bool titleFound = false;       // an aircraft.cfg has the title
    bool titleMissing = false;     // the simulator's aircraft.cfg files were searched: none has it
    TextId title{};
    TextId airline{}; // atc_airline of the title; no value when not found
    TextId model{};   // atc_model of the title (TitleAirlines::modelOf); no value when none
    // A FlightGear fleet, whose flights any of its aircraft flies: how many aircraft it has, on
    // the first of its entries (0 on the others, one for each airline its flights show with).
    // kNotAFleet for a package's aircraft line, whose aircraft are its flight plan lines.
    std::uint32_t fleetSize = kNotAFleet;
};

// One read flight plan line.
struct PlanLine {
    std::uint32_t set = 0;
    TextId file{};
    std::uint32_t line = 0;
    std::uint32_t aircraftNumber = 0;
    std::uint32_t aircraft =
        kNoAircraft; // index into aircraft(); kNoAircraft when the set lacks it
    TextId registration{};
    std::int16_t periodHours = 0; // daily lines
    std::uint8_t periodWeeks = 0; // weekly lines: 1 for WEEK, n for nWEEKS
    bool ifr = true;
    std::uint16_t legs = 0;
    bool weekly() const { return periodWeeks > 0; }
};

// One occurrence of a leg.
struct Occurrence {
    enum Flag : std::uint8_t {
        kFixedArrival = 1, // "@": the author fixed the arrival time
        kTouchAndGo = 2,   // "TNG": a touch-and-go at the arrival airport
        kUnplaced = 4,     // an airport of the leg has no position anywhere: the simulator
                           // does not know it, so the leg is never flown
    };
    std::uint32_t plan = 0; // index into plans()
    TextId flight{};
    TextId from{};
    TextId to{};
    std::int32_t departure = 0; // GMT time of day, seconds
    std::int32_t arrival = 0;
    std::uint16_t level = 0;        // flight level as written; 0 when not a number
    std::uint8_t departureDay = 0;  // GMT weekday, 0 Sunday to 6 Saturday, or kEveryDay
    std::uint8_t arrivalDay = 0;    // likewise
    std::uint8_t departureWeek = 0; // multi-week lines: the week as written, else 0
    std::uint8_t arrivalWeek = 0;
    std::uint8_t flags = 0;
    std::uint8_t repeat = 0; // a daily leg's k-th repeat within the day; 0 for the first
    std::uint16_t leg = 0;   // the leg's place on its line, from 0

    bool daily() const { return departureDay == kEveryDay; }
    bool fixedArrival() const { return (flags & kFixedArrival) != 0; }
    bool touchAndGo() const { return (flags & kTouchAndGo) != 0; }
    bool unplaced() const { return (flags & kUnplaced) != 0; }
    // Seconds from departure to arrival: across midnight on a daily leg, across the end of the
    // week on a weekly one.
    std::int32_t duration() const;
};

// The model's budget is 100 bytes per occurrence, texts, lines and aircraft included.
static_assert(sizeof(Occurrence) <= 40);

class Schedule {
public:
    std::string_view text(TextId id) const { return m_texts.text(id); }
    TextId intern(std::string_view text) { return m_texts.intern(text); }
    // The id of a text the schedule holds; nothing for one it has never seen.
    std::optional<TextId> find(std::string_view text) const { return m_texts.find(text); }

    std::span<const TrafficSetInfo> sets() const { return m_sets; }
    std::span<const AircraftInfo> aircraft() const { return m_aircraft; }
    const BlockVector<PlanLine>& plans() const { return m_plans; }
    const BlockVector<Occurrence>& occurrences() const { return m_occurrences; }

    const PlanLine& planOf(const Occurrence& occurrence) const { return m_plans[occurrence.plan]; }
    const AircraftInfo* aircraftOf(const PlanLine& plan) const {
        return plan.aircraft == kNoAircraft ? nullptr : &m_aircraft[plan.aircraft];
    }

    // Building, for the reader.
    std::uint32_t addSet(TrafficSetInfo set);
    std::uint32_t addAircraft(const AircraftInfo& aircraft);
    std::uint32_t addPlan(const PlanLine& plan);
    void addOccurrence(const Occurrence& occurrence) { m_occurrences.push_back(occurrence); }
    // For a reader that writes the occurrences out set by set: their room is kept for the next.
    void clearOccurrences() { m_occurrences.clear(); }
    void shrinkToFit();

    // Bytes the model holds, its containers' spare room included.
    std::size_t memoryUsage() const;

private:
    ValuePool m_texts;
    std::vector<TrafficSetInfo> m_sets;
    std::vector<AircraftInfo> m_aircraft;
    BlockVector<PlanLine> m_plans;
    BlockVector<Occurrence> m_occurrences; // a million of them grow without a copy
};

} // namespace quillby::traffic
