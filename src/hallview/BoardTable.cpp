/*
 * Builds the text table a board is printed from, in a fixed field order that the names in
 * `emptyBoardTable` and the `values` array in `boardTable` both follow, since fields are set by
 * position. Each row gives the flight's time in the shown zone and in GMT, the other airport's
 * code, name and city, and the airline found in the reference tables. `boardRemarks` joins the
 * leg's flags.
 */
#include "hallview/BoardTable.h"

#include "platform/ClockText.h"

#include <cstdio>

namespace quillby::hallview {

namespace {

constexpr std::uint32_t kTextSize = 250;

} // namespace

std::string dateText(const CivilTime& time) {
    // Wide enough for any year: a board at the last minute of 9999 shows flights of 10000.
    char text[48];
    // Zero padding keeps the text fixed-width, so dates sort as strings.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year, time.month, time.day);
    return text;
}

Table emptyBoardTable() {
    std::vector<FieldDef> fields;
    // This order must match the `BoardField` enum and the `values` array below.
    for (const char* name :
         {"time", "time_gmt", "date", "flight", "airline", "airport", "airport_name", "aircraft",
          "registration", "status", "designator", "airline_name", "city", "remarks"}) {
        fields.push_back({name, kTextSize});
    }
    return Table(std::move(fields));
}

Table boardTable(const traffic::Schedule& schedule, const std::vector<BoardRow>& rows,
                 bool arrivals, const zones::LocalZone& zone, const ReferenceTables& reference) {
    Table table = emptyBoardTable();
    for (const BoardRow& row : rows) {
        const traffic::Occurrence& occurrence = schedule.occurrences()[row.occurrence];
        const traffic::PlanLine& plan = schedule.planOf(occurrence);
        const traffic::AircraftInfo* aircraft = schedule.aircraftOf(plan);
        const CivilTime local = zone.localTime(row.time);
        const CivilTime gmt = zones::gmtTime(row.time);
        // On arrivals the other end is where the flight comes from; on departures, where it goes.
        const std::string other(schedule.text(arrivals ? occurrence.from : occurrence.to));
        const std::string written =
            aircraft ? std::string(schedule.text(aircraft->airline)) : std::string();
        // The simulator reads a missing atc_airline as "0": no airline to name.
        const airlines::FoundAirline airline =
            written == "0" ? airlines::FoundAirline() : reference.airlineOf(written);
        // An airport missing from the list gets an empty name.
        const std::string name = reference.nameOf(other).value_or(std::string());
        const std::string values[] = {
            hourMinuteText(local.hour, local.minute),
            hourMinuteText(gmt.hour, gmt.minute),
            dateText(local),
            std::string(schedule.text(occurrence.flight)),
            written,
            other,
            name,
            aircraft ? std::string(schedule.text(aircraft->title)) : std::string(),
            std::string(schedule.text(plan.registration)),
            std::string(boardStatusText(row.status)),
            airline.designator,
            airline.name,
            reference.cityShortNameOf(other).value_or(name),
            boardRemarks(schedule, occurrence),
        };
        const RowIndex index = table.appendRow();
        // `std::size(values)` is the table's field count, so each field gets exactly one value.
        for (std::size_t field = 0; field < std::size(values); ++field) {
            table.setValue(index, field, values[field]);
        }
    }
    return table;
}

std::string boardRemarks(const traffic::Schedule& schedule, const traffic::Occurrence& occurrence) {
    std::string remarks;
    const auto add = [&remarks](const char* remark) {
        // Puts a blank only between remarks: a fixed-arrival touch-and-go under VFR gives "@ TNG
        // VFR".
        remarks += remarks.empty() ? "" : " ";
        remarks += remark;
    };
    if (occurrence.fixedArrival()) {
        add("@");
    }
    if (occurrence.touchAndGo()) {
        add("TNG");
    }
    if (!schedule.planOf(occurrence).ifr) {
        add("VFR");
    }
    return remarks;
}

} // namespace quillby::hallview
