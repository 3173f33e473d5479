#pragma once

#include "text/TextHash.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillby::airlines {

// One airline of the table Quillby ships, "Airlines.csv". Texts in Windows-1252.
struct Airline {
    std::string name;     // "British Airways"
    std::string iata;     // two-character designator, "BA"; empty when it has none
    std::string icao;     // three-letter designator, "BAW"; empty when it has none
    std::string callsign; // as pilots say it on the radio, "SPEEDBIRD"; may be empty
    std::string country;
    bool active = true; // false for an airline that no longer flies (Swissair)
};

// What a board shows for the airline a traffic file or aircraft.cfg names: the airline's name
// and designator where the table knows it, else the text as written and no designator.
struct FoundAirline {
    std::string name;
    std::string designator; // IATA, else ICAO; empty when nothing was found
    const Airline* airline = nullptr;
};

// The airline table (UTF-8 CSV, quoted as RFC 4180): the header
// "name,iata,icao,callsign,country,active", then one airline a line, `active` Y or N. Read once;
// each look-up is a hash look-up.
class AirlineTable {
public:
    // Reads the table's text; a wrong line is an Error naming `fileName` and the line.
    static AirlineTable parse(std::string_view text, std::string_view fileName);
    // Reads the table from a file; an unreadable file is an Error naming it.
    static AirlineTable read(const std::filesystem::path& path);

    // The airline a traffic file or aircraft.cfg means by `written` (Windows-1252): its
    // callsign ("SPEEDBIRD"), its name ("Air France") or its ICAO designator ("AAL"), compared
    // without regard to case, spaces and punctuation. Of several, the one that matches in more
    // of those (Swissair's callsign and name are both "Swissair"), then one that still flies,
    // then one with an IATA designator, then a callsign before a designator before a name, then
    // the first in the table. nullptr when none matches.
    const Airline* find(std::string_view written) const;
    // The same, as a board shows it.
    FoundAirline lookUp(std::string_view written) const;

    std::span<const Airline> airlines() const { return m_airlines; }

private:
    std::vector<Airline> m_airlines;
    // Each text an airline is found by, without case, spaces and punctuation: the best airline.
    std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> m_best;
};

// The designator a board puts before a flight number: IATA, else ICAO; empty for none.
std::string designatorOf(const Airline& airline);

// A flight's number as a board shows it: "BA 303" (the airline's designator and the number),
// the number alone where no airline (or no designator) is known, and a number that begins with
// a letter as written, since it carries a designator of its own.
std::string flightDisplayNumber(const Airline* airline, std::string_view number);
// The same after a designator already found ("BA", else ICAO; empty for none), as a board's
// table keeps it.
std::string flightDisplayNumber(std::string_view designator, std::string_view number);

} // namespace quillby::airlines
