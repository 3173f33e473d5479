#include "import/FlightPlanImport.h"

#include "data/Schemas.h"
#include "import/AddRepeatedLegs.h"
#include "import/AirportNames.h"
#include "import/ConversionError.h"
#include "import/FlightTableWriter.h"
#include "import/GetField.h"
#include "import/LegTime.h"
#include "platform/Error.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>

namespace quillby {

namespace {

// The field name the import asks for; it matches AIRLINE without regard to case.
constexpr std::string_view kAirlineField = "Airline";

// The name of the airport with the code exactly as the line gives it; "" when there is none. An
// import needs the airport table open.
std::string_view airportName(const AirportNames& names, std::string_view code,
                             std::string_view fileName, std::size_t lineNumber) {
    if (!names.open()) {
        std::string message = "Cannot look up airport names: the airport table is not open (";
        message += fileName;
        message += ", line ";
        message += std::to_string(lineNumber);
        message += ')';
        throw Error(message);
    }
    return names.find(code);
}

// The airports of the legs of one part of an import, each looked up once, with the ids its
// code and name take in the part's table: a file names some thousands of airports in close to a
// million legs, and each leg's arrival is the next leg's departure.
class LegAirports {
public:
    struct Airport {
        std::string_view name;
        AirportIds asDeparture{};
        AirportIds asArrival{};
    };

    explicit LegAirports(const AirportNames& names) : m_names(names) {}

    // The airport with the code exactly as the line gives it; its name is looked up the first
    // time the code is met. The airport stays where it is while further ones are added.
    Airport& find(std::string_view code, std::string_view fileName, std::size_t lineNumber) {
        if (const std::optional<ValuePool::Id> known = m_codes.find(code)) {
            return m_airports[*known - 1];
        }
        const std::string_view name = airportName(m_names, code, fileName, lineNumber);
        m_codes.intern(code);
        return m_airports.emplace_back(Airport{.name = name});
    }

private:
    const AirportNames& m_names;
    ValuePool m_codes; // id i names m_airports[i - 1]
    std::deque<Airport> m_airports;
};

// What every line of one import is read with.
struct ImportRules {
    const KeyLookup& airlines;
    const AirportNames& airportNames;
    std::string_view fileName;
    int zoneOffset;
};

// A stretch of the lines, imported into a table of its own.
struct LineRange {
    TextLines::Iterator first;
    TextLines::Iterator last;
    std::size_t firstIndex = 0; // the index of `first` among all the lines
    std::size_t count = 0;
};

// About the number of rows the lines give, to make room for them at once: a table that grows
// row by row to a million rows moves and touches each of its columns several times over. A line
// of k legs has 6k + 4 commas; a daily leg repeating every p hours gives 24 / p rows.
std::size_t expectedRows(const LineRange& range) {
    std::size_t rows = 0;
    for (auto it = range.first; it != range.last; ++it) {
        const std::string_view line = *it;
        const auto commas = static_cast<std::size_t>(std::count(line.begin(), line.end(), ','));
        const std::string_view period = GetField(line, 4);
        int hours = 0;
        for (std::size_t i = 0; i < period.size() && i < 2 && period[i] >= '0' && period[i] <= '9';
             ++i) {
            hours = hours * 10 + (period[i] - '0');
        }
        rows +=
            (commas + 1) / 6 * static_cast<std::size_t>(hours > 0 && hours < 24 ? 24 / hours : 1);
    }
    return rows;
}

void importLine(const ImportRules& rules, LegAirports& airports, FlightTableWriter& writer,
                std::string_view line, std::size_t lineNumber) {
    // Fields 1 to 5 of the line: the aircraft number, the registration, a percentage, the
    // period and the flight rules; the legs follow.
    const LeadingFields<5> head = GetFields<5>(line);
    const std::string_view airline =
        rules.airlines.find(head.fields[0]).value_or(std::string_view{});

    const std::string_view periodField = head.fields[3];
    const bool weekly = periodField == "WEEK";
    int period = 0;
    if (!weekly) {
        period = strToInt(periodField.substr(0, std::max<std::size_t>(periodField.size(), 2) - 2));
    }
    const bool repeats = !weekly && period < 24;

    std::string_view remaining = head.rest;
    std::string_view previous =
        remaining.substr(remaining.size() - std::min<std::size_t>(remaining.size(), 4));
    // A leg departs where the leg before it arrived.
    LegAirports::Airport* from = nullptr;
    while (remaining.size() > 4) {
        // A leg: departure and arrival time, cruise level, a letter, flight number, arrival code.
        const LeadingFields<6> fields = GetFields<6>(remaining);
        if (fields.commas == 0) {
            break; // no further leg; see the header
        }
        const std::string_view departureField = fields.fields[0];
        const std::string_view arrivalField = fields.fields[1];
        const LegTime departure = readLegTime(departureField, weekly, rules.zoneOffset);
        const LegTime arrival = readLegTime(arrivalField, weekly, rules.zoneOffset);
        const std::string_view flight = fields.fields[4];
        const std::string_view arrivalCode = fields.fields[5];
        if (from == nullptr) {
            from = &airports.find(previous, rules.fileName, lineNumber);
        }
        LegAirports::Airport& to = airports.find(arrivalCode, rules.fileName, lineNumber);
        const FlightLeg row{
            .airline = airline,
            .departureCode = previous,
            .departureName = from->name,
            .arrivalCode = arrivalCode,
            .arrivalName = to.name,
            .flight = flight,
            .departureTime = departure.time(),
            .arrivalTime = arrival.time(),
            .departureWeekdays = departure.weekdays(),
            .arrivalWeekdays = arrival.weekdays(),
            .departureIds = &from->asDeparture,
            .arrivalIds = &to.asArrival,
        };
        writer.append(row);
        if (repeats) {
            AddRepeatedLegs(writer, {row, period, departureField, arrivalField, rules.zoneOffset});
        }
        remaining = fields.rest;
        previous = arrivalCode;
        from = &to;
    }
}

// The rows of a stretch of lines, `beforeLine(index)` called before each line. A part that is
// told to stop (another part failed before it) ends without its remaining lines.
template <typename BeforeLine>
Table importRange(const ImportRules& rules, const LineRange& range, BeforeLine beforeLine,
                  const std::stop_token& stop = {}) {
    Table table = makeFlightTable();
    table.reserveRows(expectedRows(range));
    FlightTableWriter writer(table);
    LegAirports airports(rules.airportNames);
    std::size_t index = range.firstIndex;
    for (auto it = range.first; it != range.last && !stop.stop_requested(); ++it) {
        beforeLine(index);
        const std::size_t lineNumber = ++index;
        try {
            importLine(rules, airports, writer, *it, lineNumber);
        } catch (const ConversionError& e) {
            throw e.at(rules.fileName, lineNumber);
        }
    }
    return table;
}

// The lines cut into `parts` stretches of about as many lines each.
std::vector<LineRange> splitIntoRanges(const TextLines& lines, std::size_t parts) {
    std::vector<LineRange> ranges;
    auto it = lines.begin();
    std::size_t index = 0;
    for (std::size_t part = 0; part < parts; ++part) {
        LineRange range{.first = it, .last = it, .firstIndex = index};
        const std::size_t end = lines.count() * (part + 1) / parts;
        for (; index < end; ++index) {
            ++range.last;
        }
        range.count = index - range.firstIndex;
        it = range.last;
        ranges.push_back(range);
    }
    return ranges;
}

// What a part imported on a thread of its own leaves for the calling thread.
struct PartResult {
    Table table;
    std::exception_ptr error;
    std::size_t linesBegun = 0; // the lines whose progress the calling thread is still to show
};

} // namespace

std::vector<Table> importFlightPlanParts(const Table& aircraft, const Table* airports,
                                         const TextLines& lines, std::string_view fileName,
                                         int zoneOffset, ProgressSink& progress,
                                         std::size_t parts) {
    const KeyLookup airlines(aircraft, aircraftTable::kAcn, kAirlineField);
    const AirportNames airportNames(airports);
    const ImportRules rules{airlines, airportNames, fileName, zoneOffset};

    progress.setPosition(0);
    progress.setMin(0);
    progress.setMax(progressStep(lines.count()));
    const std::vector<LineRange> ranges = splitIntoRanges(lines, std::max<std::size_t>(parts, 1));

    // The later parts run on threads of their own while this thread imports the first one and
    // shows its progress. A thread left behind by an error is told to stop and is waited for.
    std::vector<PartResult> results(ranges.size());
    std::vector<std::jthread> workers;
    for (std::size_t part = 1; part < ranges.size(); ++part) {
        try {
            workers.emplace_back([&rules, &range = ranges[part],
                                  &result = results[part]](const std::stop_token& stop) {
                try {
                    result.table = importRange(
                        rules, range,
                        [&](std::size_t index) {
                            result.linesBegun = index - range.firstIndex + 1;
                        },
                        stop);
                } catch (...) {
                    result.error = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            break; // no thread to be had: this thread imports the remaining parts itself
        }
    }

    const auto showProgress = [&progress](std::size_t index) {
        progress.setPosition(progressStep(index));
    };
    std::vector<Table> tables;
    tables.push_back(importRange(rules, ranges.front(), showProgress));
    // Each later part in turn: its progress as if this thread had read its lines, then its error,
    // which is that of the first failing line, as every part before it imported in full.
    for (std::size_t part = 1; part < ranges.size(); ++part) {
        if (part > workers.size()) {
            tables.push_back(importRange(rules, ranges[part], showProgress));
            continue;
        }
        workers[part - 1].join();
        PartResult& result = results[part];
        for (std::size_t line = 0; line < result.linesBegun; ++line) {
            showProgress(ranges[part].firstIndex + line);
        }
        if (result.error) {
            std::rethrow_exception(result.error);
        }
        tables.push_back(std::move(result.table));
    }
    return tables;
}

Table importFlightPlans(const Table& aircraft, const Table* airports, const TextLines& lines,
                        std::string_view fileName, int zoneOffset, ProgressSink& progress) {
    return std::move(
        importFlightPlanParts(aircraft, airports, lines, fileName, zoneOffset, progress, 1)
            .front());
}

} // namespace quillby
