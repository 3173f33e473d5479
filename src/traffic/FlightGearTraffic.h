#pragma once

#include "traffic/LegFields.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillby::traffic {

// FlightGear's AI traffic files (Traffic Manager II): <trafficlist> of <aircraft> entries
// (model, livery, airline designator, home-port, required-aircraft, actype, registration, ...)
// and <flight> entries (callsign, required-aircraft, fltrules, departure and arrival each a port
// and a time, cruise-alt, repeat). A flight is flown by any aircraft of its file whose
// required-aircraft is the flight's: the fleet.
//
// Times are GMT: "d/hh:mm:ss" for a weekly flight, "hh:mm:ss" for a daily one. The simulator
// compares d with the C library's tm_wday, so 0 is Sunday through 6 Saturday, the schedule's own
// numbering (FlightGear's wiki says 0 is Monday; the code decides what flies).

// A value of the file and the line it is written on.
struct FlightGearValue {
    // Trimmed, entities replaced; Windows-1252 as the reader's files are. It lies in the text
    // scanned or in the document's own texts.
    std::string_view text;
    std::uint32_t line = 0;
    bool given() const { return line != 0; }
};

struct FlightGearAircraft {
    std::uint32_t line = 0; // of <aircraft>
    FlightGearValue fleet;  // required-aircraft
    FlightGearValue airline;
    FlightGearValue registration;
    FlightGearValue type; // actype
    FlightGearValue model;
};

struct FlightGearFlight {
    std::uint32_t line = 0; // of <flight>
    FlightGearValue callsign;
    FlightGearValue fleet; // required-aircraft
    FlightGearValue rules; // fltrules
    FlightGearValue from;
    FlightGearValue departure;
    FlightGearValue to;
    FlightGearValue arrival;
    FlightGearValue cruiseAltitude;
    FlightGearValue repeat;
};

struct FlightGearFault {
    std::uint32_t line = 0;
    std::string message; // UTF-8
};

struct FlightGearDocument {
    bool trafficList = false; // the first element is <trafficlist>
    std::vector<FlightGearAircraft> aircraft;
    std::vector<FlightGearFlight> flights;
    std::deque<std::string> texts; // values that are not as the text writes them
    // A markup fault: the scan stopped there, keeping what came before it.
    std::optional<FlightGearFault> fault;
};

// The entries of a traffic file's text (Windows-1252). An entry cut short by a markup fault is
// left out. Elements of other names are passed over.
FlightGearDocument scanFlightGearTraffic(std::string_view text);

// Whether a text begins (after the XML declaration, comments and blanks) with <trafficlist>;
// nothing when the text ends before its first element, as the beginning of a file may.
std::optional<bool> beginsWithTrafficList(std::string_view text);

// A time of a flight.
struct FlightGearTime {
    int day = -1;             // 0 Sunday to 6 Saturday; -1 when the time has no day
    std::int32_t seconds = 0; // time of day, GMT
};

// Reads "[d/]h:m[:s]": d one digit 0 to 6, h 0 to 23, m and s 0 to 59, each of one or two
// digits, as the simulator reads each part by its number ("17:5:00" is 17:05:00). Otherwise an
// error text (UTF-8) naming the value.
std::variant<FlightGearTime, std::string> readFlightGearTime(std::string_view text);

// Reads a repeat: "WEEK", or "NHr" for every N hours (1 to 9999), case aside. Otherwise an
// error text.
std::variant<Period, std::string> readFlightGearRepeat(std::string_view text);

// The flight number of a callsign: its last run of digits as written ("AMERICAN 1918" 1918,
// "KLM0605" 0605); the callsign itself when it has no digit.
std::string_view flightNumberOfCallsign(std::string_view callsign);
// The words of a callsign before its flight number ("AMERICAN 1918" AMERICAN, "Skywest DL4466"
// Skywest DL); empty when the callsign is only a number.
std::string_view airlineOfCallsign(std::string_view callsign);

} // namespace quillby::traffic
