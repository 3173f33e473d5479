#pragma once

#include "zones/AirportZones.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillby::hallview {

// One airport the hall board can show, with what its chooser lists.
struct AirportEntry {
    std::string icao;
    std::string iata;            // empty when unknown
    std::string name;            // UTF-8; empty when the airport list has none
    std::string country;         // ISO 3166 code; empty when unknown
    std::uint32_t movements = 0; // departures and arrivals a week in the traffic
};

// The airports of the airport list, of the shipped zone table and of the traffic, found by code
// or name for the hall board's chooser.
class AirportDirectory {
public:
    AirportDirectory() = default;
    // `names` as the airport list holds them (Windows-1252); `zones` may be null; `movements`
    // gives the weekly movements of every airport that has traffic.
    AirportDirectory(const std::map<std::string, std::string, std::less<>>& names,
                     const zones::AirportZones* zones,
                     const std::map<std::string, std::uint32_t, std::less<>>& movements);

    // Adds the weekly movements of the airports with traffic, and those airports the tables lack.
    void addMovements(const std::map<std::string, std::uint32_t, std::less<>>& movements);

    const AirportEntry* find(std::string_view icao) const;

    // The airports a search text (UTF-8) finds, best first: the ICAO code given whole, then the
    // IATA code given whole, then codes that start with the text, then names with a word that
    // starts with it, then names that hold it (without regard to case or accents: "sao paulo"
    // finds "São Paulo"), traffic first among equals; at most `limit`.
    std::vector<const AirportEntry*> search(std::string_view text, std::size_t limit) const;

    // The airports with traffic, busiest first (then by code); at most `limit`.
    std::vector<const AirportEntry*> busiest(std::size_t limit) const;

    std::size_t size() const { return m_entries.size(); }

private:
    std::vector<AirportEntry> m_entries;   // by ICAO code
    std::vector<std::string> m_plainNames; // each entry's name as searches compare it
};

} // namespace quillby::hallview
