#pragma once

#include "hallview/BoardRules.h"
#include "hallview/ReferenceTables.h"
#include "table/Table.h"
#include "traffic/Schedule.h"
#include "zones/LocalTime.h"

#include <string>
#include <vector>

namespace quillby::hallview {

// The fields of the board's table, in this order (the CSV columns of `traffic board`).
enum BoardField : std::size_t {
    kTime,        // hh:mm in the zone shown
    kTimeGmt,     // hh:mm in GMT
    kDate,        // YYYY-MM-DD in the zone shown
    kFlight,      // the flight number as the traffic file writes it
    kAirline,     // the airline found for the aircraft
    kAirport,     // the other end's code
    kAirportName, // its name in the airport list
    kAircraft,    // the aircraft's title
    kRegistration,
    kStatus,
    kDesignator,  // the airline's designator ("BA", else ICAO); empty when no airline is known
    kAirlineName, // the airline's name ("British Airways"), else the airline as written
    kCity,        // the other end's city as a board shows it ("PARIS ORLY"), else its name
    kRemarks,     // boardRemarks
    kBoardFieldCount
};

// A board's table without rows: the fields above.
Table emptyBoardTable();

// The rows of an airport's board as a table of texts, one row per board row, in the fields above;
// the other airports' names and cities, and the airlines, from the tables of `reference`.
Table boardTable(const traffic::Schedule& schedule, const std::vector<BoardRow>& rows,
                 bool arrivals, const zones::LocalZone& zone, const ReferenceTables& reference);

// The remarks of a leg for a board: "@" for an arrival fixed by the author, "TNG" for a
// touch-and-go, "VFR" for a flight under visual rules, blank-separated; empty for none.
std::string boardRemarks(const traffic::Schedule& schedule, const traffic::Occurrence& occurrence);

// "YYYY-MM-DD".
std::string dateText(const CivilTime& time);

} // namespace quillby::hallview
