// Fuzz target of the forgiving traffic reader: the input is a set's FlightPlans, Aircraft and
// Airports files, separated by the record separator (0x1E), read in both weekday numberings and
// written as the classic flight table. The reader never stops: every outcome is a schedule and
// its diagnostics, and the target holds them to the promises below.
#include "FuzzInput.h"
#include "data/Schemas.h"
#include "platform/Clock.h"
#include "traffic/FlightTableExport.h"
#include "traffic/TrafficReader.h"

#include <string>

namespace quillby::fuzz {
namespace {

using namespace traffic;

// Knows the airline of one aircraft title only, so the reader meets both a title it can name and
// titles it cannot.
class FewTitles final : public TitleAirlines {
public:
    std::optional<std::string_view> airlineOf(std::string_view title) override {
        if (title == "Boeing 737-400 Alitalia") {
            return "Alitalia";
        }
        return std::nullopt;
    }
};

// Exactly "HH:MM", hours 00 to 23 and minutes 00 to 59: "23:59" passes, "24:00" fails as "24" >
// "23", and "12:60" fails as '6' > '5'. The size test comes first, so no index past the end is
// read.
bool isClock(std::string_view text) {
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    return text.size() == 5 && digit(0) && digit(1) && text[2] == ':' && digit(3) && digit(4) &&
           text.substr(0, 2) <= "23" && text[3] <= '5';
}

// Reads the same sources with one weekday numbering, then holds the summary, the diagnostics, the
// occurrences and the exported table to their promises.
void read(const std::vector<TrafficSource>& sources, DayNumbering days) {
    FewTitles titles;
    ReadOptions options;
    options.days = days;
    options.titles = &titles;
    // Only LIRF has a position, so plans naming other airports go through the case of an unknown
    // position.
    options.knownPositions = [](std::string_view code) -> std::optional<Position> {
        if (code == "LIRF") {
            return Position{41.8, 12.24};
        }
        return std::nullopt;
    };
    const TrafficReading reading = readTraffic(sources, options);
    const Schedule& schedule = reading.schedule;

    // Every line is counted once: read, skipped, or a line without data.
    std::size_t lines = 0;
    for (const TrafficSource& source : sources) {
        // A file the source lacks adds no line to the total.
        for (const auto* file : {&source.flightPlans, &source.aircraft, &source.airports}) {
            lines += *file ? (*file)->lines.count() : 0;
        }
    }
    const ReadSummary& summary = reading.summary;
    // The eight counters must split the lines among them: a line counted twice, or not at all,
    // makes the sum differ from the total.
    check(summary.planLines + summary.planLinesSkipped + summary.aircraft + summary.airports +
                  summary.otherLinesSkipped + summary.switchedOff + summary.comments +
                  summary.blank ==
              lines,
          "every line is read, skipped or counted as holding no data");
    check(summary.planLines == schedule.plans().size(), "each line read is a plan");
    for (const Diagnostic& diagnostic : reading.diagnostics) {
        // The bound is the line count of all three files together, not of the diagnostic's own
        // file.
        check(diagnostic.line <= lines && !diagnostic.message.empty(),
              "a diagnostic names a line of its file and says something");
    }
    for (const Occurrence& occurrence : schedule.occurrences()) {
        check(occurrence.plan < schedule.plans().size(), "an occurrence belongs to a plan");
        check(occurrence.departure >= 0 && occurrence.departure < 24 * 3600 &&
                  occurrence.arrival >= 0 && occurrence.arrival < 24 * 3600,
              "occurrence times are times of day");
        // daily() must agree with an arrival day of kEveryDay, and no day may lie past kEveryDay.
        check(occurrence.departureDay <= kEveryDay && occurrence.arrivalDay <= kEveryDay &&
                  occurrence.daily() == (occurrence.arrivalDay == kEveryDay),
              "a day is a weekday, or every day at both ends");
        check(occurrence.duration() >= 0 && occurrence.duration() < kSecondsPerWeek,
              "a leg lasts less than a week");
    }

    // Each zone offset is checked on its own export: times moved by -7 hours must still come out
    // as times of day.
    for (const int zoneOffset : {0, -7}) {
        const Table table = exportFlightTable(schedule, nullptr, zoneOffset);
        // One row per occurrence: the export neither drops nor splits an occurrence.
        check(table.rowCount() == schedule.occurrences().size(),
              "the classic table has a row per occurrence");
        const std::size_t dep = table.fieldIndex(flightTable::kTimeDep);
        const std::size_t arr = table.fieldIndex(flightTable::kTimeArr);
        for (RowIndex row = 0; row < table.rowCount(); ++row) {
            check(isClock(table.text(row, dep)) && isClock(table.text(row, arr)),
                  "a written time is a time of day");
        }
    }
}

} // namespace
} // namespace quillby::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillby;
    // The first three parts of the input, split at 0x1E, become the plans, aircraft and airports
    // files.
    const std::vector<std::string_view> parts = fuzz::splitParts(fuzz::asText(data, size), 3);
    std::vector<traffic::TrafficSource> sources(1);
    sources[0].flightPlans = traffic::trafficFile("FlightPlans_F.txt", TextLines(parts[0]));
    sources[0].aircraft = traffic::trafficFile("Aircraft_F.txt", TextLines(parts[1]));
    sources[0].airports = traffic::trafficFile("Airports_F.txt", TextLines(parts[2]));
    // Both numberings read the very same files, so each is checked on every input.
    fuzz::read(sources, traffic::DayNumbering::SundayZero);
    fuzz::read(sources, traffic::DayNumbering::MondayZero);
    return 0;
}
