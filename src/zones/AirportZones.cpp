#include "zones/AirportZones.h"

#include "platform/Error.h"
#include "platform/FileIo.h"
#include "text/CsvLine.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quillby::zones {
namespace {

// The shipped table is under 2 MB; anything far larger is not it.
constexpr std::uint64_t kZoneTableLimit = 64 * kMegabyte;

constexpr std::string_view kHeader = "icao,iata,country,latitude,longitude,zone,city,short_name";
// The table before it had cities: its six first columns.
constexpr std::string_view kHeaderWithoutCities = "icao,iata,country,latitude,longitude,zone";

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(
            line.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

bool readDegrees(std::string_view text, double limit, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && std::isfinite(value) &&
           std::fabs(value) <= limit;
}

} // namespace

AirportZones AirportZones::parse(std::string_view text, std::string_view fileName) {
    AirportZones table;
    table.m_text = std::make_shared<const std::string>(text);
    text = *table.m_text;
    // A city in Windows-1252 is never longer than in UTF-8: the cities' storage, taken at once,
    // never moves, and the rows' views of it stay valid.
    table.m_cities = std::make_shared<std::string>();
    table.m_cities->reserve(text.size());
    const auto keepCity = [&cities = *table.m_cities](std::string_view utf8) {
        const std::size_t start = cities.size();
        cities += utf8ToWindows1252Nearest(utf8);
        return std::string_view(cities).substr(start);
    };
    // A line an airport: room for them all at once, as a growing list of 20,000 would hold half
    // as much again.
    table.m_airports.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    std::size_t fieldCount = 8;
    CsvLines lines(text);
    auto fail = [&](const std::string& what) {
        throw Error(csvLineMessage(fileName, lines.number(), what));
    };
    while (const auto next = lines.next()) {
        const std::string_view line = *next;
        if (lines.number() == 1) {
            if (line == kHeaderWithoutCities) {
                fieldCount = 6;
            } else if (line != kHeader) {
                fail("the first line is not \"" + std::string(kHeader) + "\"");
            }
            continue;
        }
        const auto fields = splitFields(line);
        if (fields.size() != fieldCount) {
            fail(std::to_string(fieldCount) + " fields expected, " + std::to_string(fields.size()) +
                 " found");
        }
        AirportZone airport{fields[0], fields[1], fields[2], 0, 0, fields[5]};
        if (fieldCount == 8) {
            airport.city = keepCity(fields[6]);
            airport.shortName = keepCity(fields[7]);
        }
        if (airport.icao.empty()) {
            fail("the airport code is empty");
        }
        if (!readDegrees(fields[3], 90, airport.latitude) ||
            !readDegrees(fields[4], 180, airport.longitude)) {
            fail("'" + std::string(fields[3]) + "," + std::string(fields[4]) +
                 "' is not a position in degrees");
        }
        if (airport.zone.empty()) {
            fail("the time zone is empty");
        }
        table.m_airports.push_back(airport);
    }
    std::stable_sort(table.m_airports.begin(), table.m_airports.end(),
                     [](const AirportZone& a, const AirportZone& b) { return a.icao < b.icao; });
    return table;
}

AirportZones AirportZones::read(const std::filesystem::path& path) {
    const std::string name = path.string();
    return parse(readWholeFile(path, kZoneTableLimit), name);
}

const AirportZone* AirportZones::find(std::string_view icao) const {
    // A code listed twice: the first in code order.
    const auto it = std::lower_bound(
        m_airports.begin(), m_airports.end(), icao,
        [](const AirportZone& airport, std::string_view code) { return airport.icao < code; });
    return it == m_airports.end() || it->icao != icao ? nullptr : &*it;
}

} // namespace quillby::zones
