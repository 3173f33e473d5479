/*
 * Turns a schedule's traffic statistics into a row of titled tables and prints them as text, CSV
 * or one JSON object. printTrafficStats computes the statistics, asking for hour counts only when
 * an airport is given. sectionsOf builds the sections in a fixed order: airports, airlines, titles
 * and weekdays, then hours when both the hour counts and the airport exist. The print loop puts a
 * title or a JSON key before each table and hands the table to printTable. The hours section, when
 * present, is always last, and the closing check for an empty hours table relies on that.
 */
#include "cli/TrafficStatsOutput.h"

#include "hallview/BoardTable.h"
#include "platform/ClockText.h"
#include "table/Table.h"
#include "text/AsciiCase.h"
#include "text/Windows1252.h"
#include "traffic/TrafficStats.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace quillby::cli {

namespace {

// Sizes given to each FieldDef: names of any kind, counts, and the three-character airline
// designator.
constexpr std::uint32_t kNameSize = 250;
constexpr std::uint32_t kNumberSize = 10;
constexpr std::uint32_t kDesignatorSize = 3;

// One output table, with the label each format prints before it.
struct Section {
    std::string key;   // for json
    std::string title; // for text and csv
    Table table;
};

Table tableOf(std::vector<FieldDef> fields) {
    return Table(std::move(fields));
}

// A field of counts, a number in JSON.
FieldDef countField(std::string name) {
    return {std::move(name), kNumberSize, FieldType::Integer};
}

// "LIRF Rome Fiumicino" in UTF-8, or the code alone where the airport list has no name.
std::string airportWithName(const hallview::ReferenceTables& reference, std::string_view airport) {
    // The lookup uses the upper-cased code, so a lower-case code in the traffic still finds its
    // name. The name is converted from Windows-1252, and an empty name counts as no name.
    const std::optional<std::string> name = reference.nameOf(toAsciiUpper(airport));
    return windows1252ToUtf8(name && !name->empty() ? std::string(airport) + " " + *name
                                                    : std::string(airport));
}

// Values are set by position, so they must follow the table's field order; a shorter list leaves
// the later fields unset.
void addRow(Table& table, const std::vector<std::string>& values) {
    const RowIndex row = table.appendRow();
    for (std::size_t field = 0; field < values.size(); ++field) {
        table.setValue(row, field, values[field]);
    }
}

// Rows keep the order of `counts`; nothing here sorts them.
Section namedCounts(std::string key, std::string title, std::string_view nameField,
                    const std::vector<traffic::NamedCount>& counts) {
    Table table = tableOf(
        {{std::string(nameField), kNameSize}, countField("LEGS_PER_WEEK"), countField("AIRCRAFT")});
    for (const traffic::NamedCount& count : counts) {
        addRow(table, {count.name, std::to_string(count.legs), std::to_string(count.aircraft)});
    }
    return {std::move(key), std::move(title), std::move(table)};
}

// The airlines by the names the airline table gives them, with their designators: the texts that
// name one airline ("SPEEDBIRD", "British Airways") count together. Busiest first, then by name.
Section airlineCounts(const std::vector<traffic::NamedCount>& counts,
                      const hallview::ReferenceTables& reference) {
    struct Counted {
        airlines::FoundAirline airline;
        traffic::NamedCount count;
    };
    std::vector<Counted> counted;
    // Maps each airline record that was found to its row in `counted`. Rows with no record, such
    // as placeholders or unknown texts, are never merged, even when their texts are equal. For
    // example, "SPEEDBIRD" with 30 legs followed by "British Airways" with 12 gives one row of 42
    // legs.
    std::map<const airlines::Airline*, std::size_t> found;
    for (const traffic::NamedCount& count : counts) {
        // "(no airline)" and "(unknown airline)" are no airline's names.
        const bool placeholder =
            count.name == traffic::kNoAirline || count.name == traffic::kUnknownAirline;
        // A placeholder keeps its own text as the name, gets an empty designator and no record,
        // and is not looked up.
        airlines::FoundAirline airline =
            placeholder ? airlines::FoundAirline{count.name, std::string(), nullptr}
                        : reference.airlineOf(count.name);
        if (airline.airline != nullptr) {
            const auto [at, added] = found.emplace(airline.airline, counted.size());
            if (!added) {
                counted[at->second].count.legs += count.legs;
                counted[at->second].count.aircraft += count.aircraft;
                continue;
            }
        }
        // The first text found for an airline supplies the name and designator that the merged row
        // shows.
        counted.push_back({std::move(airline), count});
    }
    // The sort is stable, so rows with equal legs and equal names keep the order they were first
    // seen in.
    std::stable_sort(counted.begin(), counted.end(), [](const Counted& a, const Counted& b) {
        return a.count.legs != b.count.legs ? a.count.legs > b.count.legs
                                            : a.airline.name < b.airline.name;
    });
    Table table = tableOf({{"AIRLINE", kNameSize},
                           {"DESIGNATOR", kDesignatorSize},
                           countField("LEGS_PER_WEEK"),
                           countField("AIRCRAFT")});
    for (const Counted& c : counted) {
        addRow(table, {c.airline.name, c.airline.designator, std::to_string(c.count.legs),
                       std::to_string(c.count.aircraft)});
    }
    return {"airlines", "Legs in a week and aircraft per airline", std::move(table)};
}

// The hours with movements, busiest first, then in the day's order.
Section busiestHours(const traffic::HourMovements& hours,
                     const hallview::ReferenceTables& reference, const StatsAirport& airport) {
    // Only hours 0 to 23 that have a movement are kept. Because they are collected in clock order
    // and the sort is stable, ties stay in day order. For example, 09 with 20 movements and 07 and
    // 18 with 12 each give 09, 07, 18.
    std::vector<std::size_t> order;
    for (std::size_t hour = 0; hour < 24; ++hour) {
        if (hours.departures[hour] + hours.arrivals[hour] > 0) {
            order.push_back(hour);
        }
    }
    const auto movements = [&](std::size_t hour) {
        return hours.departures[hour] + hours.arrivals[hour];
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return movements(a) > movements(b); });
    Table table = tableOf(
        {{"HOUR", 5}, countField("DEPARTURES"), countField("ARRIVALS"), countField("MOVEMENTS")});
    for (const std::size_t hour : order) {
        addRow(table,
               {hourMinuteText(static_cast<int>(hour), 0), std::to_string(hours.departures[hour]),
                std::to_string(hours.arrivals[hour]), std::to_string(movements(hour))});
    }
    // weekStart is a GMT midnight, so its date is taken on the GMT clock. The title then says
    // which clock the hours use.
    std::string title = "Busiest hours at " + airportWithName(reference, airport.code) +
                        " in the 7 days from " +
                        hallview::dateText(zones::gmtTime(airport.weekStart)) + ", ";
    title += airport.zoneKnown ? "local time (" + airport.zone.name() + ")"
                               : "GMT (the airport's time zone is not known)";
    return {"hours", std::move(title), std::move(table)};
}

std::vector<Section> sectionsOf(const traffic::TrafficStats& stats,
                                const hallview::ReferenceTables& reference,
                                const std::optional<StatsAirport>& airport) {
    std::vector<Section> sections;
    // Three text fields, then the seven weekday columns named by their upper-cased abbreviations,
    // then WEEK. The values of each row must be pushed in this same order.
    std::vector<FieldDef> fields = {
        {"AIRPORT", kNameSize}, {"NAME", kNameSize}, {"CITY", kNameSize}};
    for (int day = 0; day < 7; ++day) {
        fields.push_back(countField(toAsciiUpper(weekdayAbbreviation(day))));
    }
    fields.push_back(countField("WEEK"));
    Table airports = tableOf(std::move(fields));
    for (const traffic::AirportMovements& movements : stats.airports) {
        // NAME and CITY are left empty when the reference tables have no entry for the code.
        std::vector<std::string> values = {
            movements.airport,
            reference.nameOf(toAsciiUpper(movements.airport)).value_or(std::string()),
            reference.cityOf(toAsciiUpper(movements.airport)).value_or(std::string())};
        // Each entry of byWeekday fills the next weekday column, in order.
        for (const std::uint32_t count : movements.byWeekday) {
            values.push_back(std::to_string(count));
        }
        values.push_back(std::to_string(movements.total));
        addRow(airports, values);
    }
    sections.push_back(
        {"airports", "Movements per airport and weekday (GMT)", std::move(airports)});
    sections.push_back(airlineCounts(stats.airlines, reference));
    sections.push_back(namedCounts("titles", "Legs in a week and aircraft per aircraft title",
                                   "TITLE", stats.titles));
    Table weekdays = tableOf({{"WEEKDAY", kNameSize}, countField("LEGS")});
    for (int day = 0; day < 7; ++day) {
        addRow(weekdays, {std::string(weekdayName(day)),
                          std::to_string(stats.legsByWeekday[static_cast<std::size_t>(day)])});
    }
    sections.push_back({"weekdays", "Legs per weekday (GMT)", std::move(weekdays)});
    // The hours section is added only under this condition and always last, which the check in
    // printTrafficStats relies on.
    if (stats.hours && airport) {
        sections.push_back(busiestHours(*stats.hours, reference, *airport));
    }
    return sections;
}

} // namespace

void printTrafficStats(std::FILE* out, const traffic::Schedule& schedule, OutputFormat format,
                       const hallview::ReferenceTables& reference,
                       const std::optional<StatsAirport>& airport) {
    std::optional<traffic::HoursRequest> hours;
    if (airport) {
        // The zone is captured by reference. This holds because `hours` is used only within this
        // call, while `airport` is still alive. The offset of each moment lets the statistics
        // count hours on the airport's clock.
        hours = traffic::HoursRequest{
            airport->code, airport->weekStart,
            [&zone = airport->zone](std::int64_t moment) { return zone.offsetSeconds(moment); }};
    }
    // A null request means no hour counts are computed, so stats.hours stays empty.
    const traffic::TrafficStats stats =
        traffic::computeTrafficStats(schedule, hours ? &*hours : nullptr);
    // Writes raw bytes to `out`. printTable also writes through this lambda.
    const auto write = [out](std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), out);
    };
    const std::vector<Section> sections = sectionsOf(stats, reference, airport);
    if (format == OutputFormat::Json) {
        write("{");
    }
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Section& section = sections[i];
        if (format == OutputFormat::Json) {
            // Only the first key has no leading comma, which gives {"airports": ..., "airlines":
            // ...}.
            write(i == 0 ? "\"" : ", \"");
            write(section.key);
            write("\": ");
        } else {
            // In text and CSV, sections are separated by a blank line. The CSV title is a "# "
            // line followed directly by the table, while the text title is followed by a blank
            // line.
            if (i > 0) {
                write("\n");
            }
            write(format == OutputFormat::Csv ? "# " : "");
            write(section.title);
            write(format == OutputFormat::Csv ? "\n" : "\n\n");
        }
        // Count fields are written as JSON numbers rather than strings.
        printTable(TableSelection::whole(section.table), format, write,
                   JsonCells::IntegersAsNumbers);
    }
    if (format == OutputFormat::Json) {
        write("}\n");
    }
    // This is the same condition sectionsOf uses, so sections.back() here is the hours table.
    if (stats.hours && airport && sections.back().table.rowCount() == 0) {
        // Said after the tables for people, apart from the data for programs.
        const std::string none =
            "No movements at " + airportWithName(reference, airport->code) + " in the traffic read";
        // Only text output gets the note on `out`. CSV and JSON send it to stderr so that `out`
        // holds data alone.
        if (format == OutputFormat::Text) {
            write("\n" + none + "\n");
        } else {
            std::fprintf(stderr, "quillby-cli: %s\n", none.c_str());
        }
    }
}

} // namespace quillby::cli
