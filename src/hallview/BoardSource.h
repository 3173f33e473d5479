#pragma once

#include "hallview/AirportDirectory.h"
#include "hallview/BoardAssembly.h"
#include "hallview/BoardRules.h"
#include "hallview/ReferenceTables.h"
#include "hallview/TrafficLoad.h"
#include "platform/Environment.h"
#include "zones/LocalTime.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillby::hallview {

// Everything a hall board shows from: the traffic read, its boards, the shipped tables.
// Made whole by `loadBoardSource` (in a worker thread) and read only afterwards; it stays where
// it was made, since its boards point into it.
struct BoardSource {
    BoardSource() = default;
    BoardSource(const BoardSource&) = delete;
    BoardSource& operator=(const BoardSource&) = delete;

    std::unique_ptr<TrafficRead> traffic;
    // Shared with the source that hands the tables over before the traffic is read; never null.
    std::shared_ptr<const ReferenceTables> referenceTables = std::make_shared<ReferenceTables>();
    const ReferenceTables& reference() const { return *referenceTables; }
    std::unique_ptr<BoardAssembly> boards; // of the traffic's schedule; null without traffic
    AirportDirectory airports;
    std::string simulator; // the simulator's folder whose aircraft gave the airlines; "" none
    std::string problem;   // why nothing could be read (then `traffic` is null), or why the
                           // airlines are unknown (a simulator folder that is not one)
};

// What the loader is told: the traffic folders, the simulator's folder (empty: through Wine),
// and where the shipped tables lie (empty: beside the program or in its installation).
struct BoardSourceRequest {
    std::vector<std::filesystem::path> folders;
    std::string simulatorFolder;
    Environment environment;           // the Wine prefix of the simulator when no folder is given
    std::filesystem::path airportList; // Airport.cds
    std::filesystem::path zoneTable;   // AirportZones.csv
    // When given, called in the reading thread once the shipped tables are read, with a source of
    // them alone (no traffic), so that a window names the airport and its zone while the traffic
    // is still being read.
    std::function<void(std::unique_ptr<BoardSource>)> tablesRead;
    // When given, asked between the steps of the read (after each traffic set): true stops it,
    // since a newer read is wanted; the source then has no traffic.
    std::function<bool()> stopWanted;
};

// Reads everything. Never throws: a failure is told in `problem`.
std::unique_ptr<BoardSource> loadBoardSource(const BoardSourceRequest& request);

// One row of a board, its texts as `traffic board` prints them (UTF-8).
struct BoardLine {
    std::string time; // in the zone shown
    std::string timeGmt;
    std::string date;
    std::string flight;
    std::string airline;
    std::string airport;     // the other end's code
    std::string airportName; // its name; the code where the list has none
    std::string aircraft;
    std::string registration;
    std::string status;
    std::string remarks; // "@", "TNG", "VFR"
    // What the window shows where the texts above are written for programs.
    std::string flightNumber; // "LH 222": the airline's designator and the number
    std::string airlineName;  // "Lufthansa", not its callsign; else the airline as written
    std::string city;         // the other end's city as a board shows it ("PARIS CDG")
    std::string aircraftType; // "A321", "MD-82"
    std::string shownStatus;  // the status, empty while far away (shownStatusText)
    bool nextDay = false;     // on the local day after the moment shown
    BoardStatus state = BoardStatus::kScheduled;
    std::uint32_t occurrence = 0;
    std::int64_t moment = 0; // the flight's time, GMT seconds
};

// The zone an airport's times are shown in: its own, or GMT (`gmt`, or when no zone is known
// for it, or when nothing is loaded yet: `source` null).
ShownZone boardZone(const BoardSource* source, std::string_view icao, bool gmt);

// The airport's board, as `traffic board` prints it; without rows when no traffic was read.
Board boardOf(const BoardSource& source, std::string_view icao, const BoardSpan& span,
              const zones::LocalZone& zone);

// The board's rows for the airport at the moment, as the window shows them.
std::vector<BoardLine> boardLines(const BoardSource& source, std::string_view icao,
                                  const BoardSpan& span, const zones::LocalZone& zone);

// One leg in an aircraft's week, its times in the zone asked for.
struct RotationLeg {
    std::uint32_t occurrence = 0;
    std::string days;      // "daily" or the departure weekday's name
    std::string departure; // hh:mm
    std::string from;
    std::string fromName; // its name in the airport list (UTF-8); empty where it has none
    std::string to;
    std::string toName;
    std::string arrival; // hh:mm, "+1" when on the next day, its weekday when on another
    std::string flight;
    std::string remarks;
};

// Every leg of the aircraft (its registration) of an occurrence, in the order of the week
// (daily legs by time of day, before the weekly ones), its times in `zone` in the week of the
// moment `at` (GMT seconds), where the zone's weekday and time of a leg are those of that week.
std::vector<RotationLeg> rotationOf(const BoardSource& source, std::uint32_t occurrence,
                                    const zones::LocalZone& zone = zones::LocalZone(),
                                    std::int64_t at = 0);

} // namespace quillby::hallview
