/*
 * Builds the three heading texts from the loaded airport list, the zone boardZone picks and the
 * clock's moment in whole seconds.
 */
#include "hallview/BoardHeading.h"

#include "hallview/BoardTable.h"
#include "platform/ClockText.h"

#include <cstdlib>

namespace quillby::hallview {

namespace {

std::string airportTitle(const BoardSource* source, std::string_view icao) {
    if (icao.empty()) {
        return "No airport";
    }
    // With no source, no entry, or an entry without a name, the title is the code alone.
    const AirportEntry* entry = source != nullptr ? source->airports.find(icao) : nullptr;
    if (entry == nullptr || entry->name.empty()) {
        return std::string(icao);
    }
    std::string title = entry->name + "  " + std::string(icao);
    if (!entry->iata.empty()) {
        title += " / " + entry->iata;
    }
    return title;
}

// "Europe/Rome, GMT+1:00"; GMT alone when the airport's zone is not shown, saying why when GMT
// was not asked for.
std::string zoneName(const ShownZone& shown, std::int64_t now) {
    if (!shown.known()) {
        return shown.why == ShownZone::Why::kGmt ? "GMT (Z)"
                                                 : "GMT (Z): the airport's zone is unknown";
    }
    // The offset in whole minutes at this moment, so a zone's current offset is shown; -210 gives
    // GMT-3:30.
    const int offset = shown.zone.offsetSeconds(now) / 60;
    const int minutes = std::abs(offset) % 60;
    return shown.zone.name() + ", GMT" + (offset < 0 ? "-" : "+") +
           std::to_string(std::abs(offset) / 60) + (minutes < 10 ? ":0" : ":") +
           std::to_string(minutes);
}

} // namespace

BoardHeading boardHeading(const BoardSource* source, std::string_view icao, bool gmt,
                          const BoardClock& clock) {
    const ShownZone shown = boardZone(source, icao, gmt);
    const std::int64_t now = clock.nowSeconds();
    // The local time is read from shown.zone even when the zone is unknown; in that case the clock
    // text gets a trailing Z.
    const CivilTime local = shown.zone.localTime(now);
    BoardHeading heading;
    heading.airport = airportTitle(source, icao);
    heading.clock = hourMinuteText(local.hour, local.minute) + (shown.known() ? "" : "Z");
    heading.zone = std::string(weekdayAbbreviation(local.weekday)) + " " + dateText(local) + "  " +
                   zoneName(shown, now);
    // Any clock that does not follow the computer is marked, with its pace when it is above 1.
    if (!clock.followsComputer()) {
        heading.zone += clock.pace() > 1 ? "  (set clock, " + std::to_string(clock.pace()) + "x)"
                                         : std::string("  (set clock)");
    }
    return heading;
}

} // namespace quillby::hallview
