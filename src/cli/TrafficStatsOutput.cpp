#include "cli/TrafficStatsOutput.h"

#include "platform/ClockText.h"
#include "table/Table.h"
#include "text/AsciiCase.h"
#include "traffic/TrafficStats.h"

#include <string_view>
#include <vector>

namespace quillby::cli {

namespace {

constexpr std::uint32_t kNameSize = 250;
constexpr std::uint32_t kNumberSize = 10;

struct Section {
    std::string key;   // for json
    std::string title; // for text and csv
    Table table;
};

Table tableOf(std::vector<FieldDef> fields) {
    return Table(std::move(fields));
}

void addRow(Table& table, const std::vector<std::string>& values) {
    const RowIndex row = table.appendRow();
    for (std::size_t field = 0; field < values.size(); ++field) {
        table.setValue(row, field, values[field]);
    }
}

Section namedCounts(std::string key, std::string title, std::string_view nameField,
                    const std::vector<traffic::NamedCount>& counts) {
    Table table = tableOf({{std::string(nameField), kNameSize}, {"LEGS_PER_WEEK", kNumberSize}});
    for (const traffic::NamedCount& count : counts) {
        addRow(table, {count.name, std::to_string(count.legs)});
    }
    return {std::move(key), std::move(title), std::move(table)};
}

std::vector<Section> sectionsOf(const traffic::TrafficStats& stats,
                                const std::optional<std::string>& airport) {
    std::vector<Section> sections;
    std::vector<FieldDef> fields = {{"AIRPORT", kNameSize}};
    for (int day = 0; day < 7; ++day) {
        fields.push_back({toAsciiUpper(weekdayAbbreviation(day)), kNumberSize});
    }
    fields.push_back({"WEEK", kNumberSize});
    Table airports = tableOf(std::move(fields));
    for (const traffic::AirportMovements& movements : stats.airports) {
        std::vector<std::string> values = {movements.airport};
        for (const std::uint32_t count : movements.byWeekday) {
            values.push_back(std::to_string(count));
        }
        values.push_back(std::to_string(movements.total));
        addRow(airports, values);
    }
    sections.push_back(
        {"airports", "Movements per airport and weekday (GMT)", std::move(airports)});
    sections.push_back(
        namedCounts("airlines", "Legs per airline in a week", "AIRLINE", stats.airlines));
    sections.push_back(
        namedCounts("titles", "Legs per aircraft title in a week", "TITLE", stats.titles));
    if (stats.hours && airport) {
        Table hours =
            tableOf({{"HOUR_GMT", 5}, {"DEPARTURES", kNumberSize}, {"ARRIVALS", kNumberSize}});
        for (std::size_t hour = 0; hour < 24; ++hour) {
            addRow(hours, {hourMinuteText(static_cast<int>(hour), 0),
                           std::to_string(stats.hours->departures[hour]),
                           std::to_string(stats.hours->arrivals[hour])});
        }
        sections.push_back(
            {"hours", "Movements per hour at " + *airport + " in a week (GMT)", std::move(hours)});
    }
    return sections;
}

} // namespace

void printTrafficStats(std::FILE* out, const traffic::Schedule& schedule, OutputFormat format,
                       const std::optional<std::string>& airport) {
    const traffic::TrafficStats stats = traffic::computeTrafficStats(
        schedule, airport ? std::optional<std::string_view>(*airport) : std::nullopt);
    const auto write = [out](std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), out);
    };
    const std::vector<Section> sections = sectionsOf(stats, airport);
    if (format == OutputFormat::Json) {
        write("{");
    }
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Section& section = sections[i];
        if (format == OutputFormat::Json) {
            write(i == 0 ? "\"" : ", \"");
            write(section.key);
            write("\": ");
        } else {
            if (i > 0) {
                write("\n");
            }
            write(format == OutputFormat::Csv ? "# " : "");
            write(section.title);
            write(format == OutputFormat::Csv ? "\n" : "\n\n");
        }
        printTable(TableSelection::whole(section.table), format, write);
    }
    if (format == OutputFormat::Json) {
        write("}\n");
    }
}

} // namespace quillby::cli
