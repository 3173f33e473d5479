// Fuzz target of the airports' time-zone table (AirportZones.csv): any text is read as a table or
// refused with an Error, and a table read keeps its promises: rows in code order, each found by
// its code, its texts within the table, its zone either in the system's database or not, never
// a crash.
#include "FuzzInput.h"
#include "platform/Error.h"
#include "zones/AirportZones.h"
#include "zones/LocalTime.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillby;
    using fuzz::check;
    const std::string_view text = fuzz::asText(data, size);
    std::optional<zones::AirportZones> table;
    try {
        table = zones::AirportZones::parse(text, "AirportZones.csv");
    } catch (const Error& e) {
        const std::string message = e.what();
        check(message.find("AirportZones.csv") != std::string::npos,
              "a table refused names its file");
        return 0;
    }
    std::string_view previous;
    for (const zones::AirportZone& airport : table->airports()) {
        check(previous <= airport.icao, "rows are in code order");
        previous = airport.icao;
        const zones::AirportZone* found = table->find(airport.icao);
        check(found != nullptr && found->icao == airport.icao, "each row is found by its code");
        check(std::isfinite(airport.latitude) && std::isfinite(airport.longitude),
              "a position is a number");
        // A zone the database lacks is a board in GMT, never a crash.
        if (const auto zone = zones::LocalZone::find(airport.zone)) {
            const CivilTime noon = zone->localTime(1796140800);
            check(noon.month >= 1 && noon.month <= 12, "a local time is a date");
        }
    }
    if (const zones::AirportZone* none = table->find("")) {
        check(none->icao.empty(), "an empty code finds no airport but one without a code");
    }
    return 0;
}
