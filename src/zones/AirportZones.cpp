#include "zones/AirportZones.h"

#include "platform/Error.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quillby::zones {
namespace {

// The shipped table is under 1 MB; anything far larger is not it.
constexpr std::uint64_t kZoneTableLimit = 64 * kMegabyte;

constexpr std::string_view kHeader = "icao,iata,country,latitude,longitude,zone";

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
    std::size_t lineNumber = 0;
    auto fail = [&](const std::string& what) {
        throw Error("'" + std::string(fileName) + "', line " + std::to_string(lineNumber) + ": " +
                    what);
    };
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        if (lineNumber == 1) {
            if (line != kHeader) {
                fail("the first line is not \"" + std::string(kHeader) + "\"");
            }
            continue;
        }
        const auto fields = splitFields(line);
        if (fields.size() != 6) {
            fail("6 fields expected, " + std::to_string(fields.size()) + " found");
        }
        AirportZone airport{
            std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), 0, 0,
            std::string(fields[5])};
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
        table.m_airports.push_back(std::move(airport));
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
    const auto it = std::lower_bound(
        m_airports.begin(), m_airports.end(), icao,
        [](const AirportZone& airport, std::string_view code) { return airport.icao < code; });
    return it != m_airports.end() && it->icao == icao ? &*it : nullptr;
}

} // namespace quillby::zones
