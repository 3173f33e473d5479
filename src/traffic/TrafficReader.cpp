/*
 * Builds one Schedule from a series of traffic sets, each an airports file, an aircraft file and a
 * flight plans file, or else one markup traffic file that readFlightGear reads alone.
 * TrafficReader forwards every call to a private State, which holds the schedule, the diagnostics,
 * the summary and per-set lookup tables. readSet clears those tables, then reads airports, then
 * aircraft, then plans, because plan lines look up aircraft numbers and airport positions read
 * before them. Each leg or flight becomes one Occurrence, copied within the day for an N-hour
 * period. finish moves everything out, so it is called once, after the last set.
 */
#include "traffic/TrafficReader.h"

#include "import/AddRepeatedLegs.h"
#include "import/Conversion.h"
#include "import/ConversionError.h"
#include "import/ExtractQuotedString.h"
#include "import/GetField.h"
#include "platform/Clock.h"
#include "text/AsciiCase.h"
#include "text/Blanks.h"
#include "text/ByteOrderMark.h"
#include "text/TextHash.h"
#include "text/Windows1252.h"
#include "traffic/Coordinates.h"
#include "traffic/FlightGearTraffic.h"
#include "traffic/LegFields.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

namespace quillby::traffic {

namespace {

// A text of a file (a title, a registration, an airport code) as a message names it.
std::string utf8(std::string_view text) {
    // File text is held as Windows-1252, as reportLostLetters shows, so any file text placed in a
    // message goes through this conversion first.
    return windows1252ForMessage(text);
}

// What a line of a traffic file is, before its fields are read.
enum class LineKind { Blank, SwitchedOff, Comment, Data };

// A line's kind together with its trimmed text. The text is a view into the caller's line, so it
// is valid only while that line is.
struct PreparedLine {
    LineKind kind;
    std::string_view text; // without byte order mark and surrounding blanks
};

// Only a file's first line may carry a byte order mark, hence the flag. "//#" is tested before
// "//" because a switched-off line would otherwise count as a comment. For example, "  //#
// AC#1,..." is SwitchedOff, "// note" is Comment, and a line of blanks only is Blank.
PreparedLine prepare(std::string_view line, bool first) {
    line = trimBlanks(first ? withoutByteOrderMark(line) : line);
    if (line.empty()) {
        return {LineKind::Blank, line};
    }
    if (line.starts_with("//#")) {
        return {LineKind::SwitchedOff, line};
    }
    if (line.starts_with("//")) {
        return {LineKind::Comment, line};
    }
    return {LineKind::Data, line};
}

// n of "AC#n" (blanks around allowed); nothing for any other text.
std::optional<std::uint32_t> aircraftNumber(std::string_view field) {
    // Case is ignored and blanks may sit on both sides of the number, so " ac# 12 " gives 12,
    // while "AC#" alone or "AC#1a" gives nothing.
    field = trimBlanks(field);
    if (!startsWithIgnoringAsciiCase(field, "AC#")) {
        return std::nullopt;
    }
    field = trimBlanks(field.substr(3));
    // At most nine digits, so the sum below stays within 32 bits: 999999999 fits, but a ten-digit
    // number could pass 4294967295.
    if (field.empty() || field.size() > 9 ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // Every character is already known to be a digit, so the value is built directly. Leading
    // zeros drop out, so "AC#007" gives 7.
    std::uint32_t value = 0;
    for (const char c : field) {
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

// Field n of a line without the blanks around it. Unlike GetField, the line's last field is not
// cut to four characters before its blanks go (" EIDW" would be "EID").
std::string_view fieldOf(std::string_view line, int n) {
    // Takes the rest of the line from field n, the same form readPlanLine uses for its legs. It
    // then cuts at the next comma itself, so a last field such as " EIDW" comes back whole as
    // "EIDW".
    const std::string_view rest = GetField(line, n, true);
    return trimBlanks(rest.substr(0, rest.find(',')));
}

// An airport code as the tables hold one: 3 or 4 letters or digits.
bool isAirportCode(std::string_view code) {
    // Only ASCII letters and digits count, so a code with a blank inside ("EG LL") or with a
    // Windows-1252 accented letter fails. A field with blanks around it must be trimmed before
    // this test.
    return (code.size() == 3 || code.size() == 4) &&
           std::all_of(code.begin(), code.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

// The airport of a leg's last field. A line's last field that is no code is read as the classic
// import reads it, by its first four characters, which leaves out what follows the code.
std::string_view airportOf(std::string_view field, bool lastOfLine) {
    // For example, a last field "EIDW 12:00" gives "EIDW". A valid code, or any field that is not
    // the line's last, is returned unchanged, even when it is no code.
    return isAirportCode(field) || !lastOfLine ? field : field.substr(0, 4);
}

// Only one to four plain digits are read, which keeps the value within uint16_t. Empty, signed or
// lettered text such as "FL350" gives 0 rather than an error, so a bad level never skips a line.
std::uint16_t flightLevel(std::string_view field) {
    field = trimBlanks(field);
    if (field.empty() || field.size() > 4 ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    return static_cast<std::uint16_t>(strToInt(field));
}

// "//FSXDAYS=TRUE" and "//FSXDAYS=FALSE", blanks and case aside.
std::optional<DayNumbering> daysHeader(std::string_view comment) {
    // Spaces and tabs are removed everywhere, so "// fsxdays = True" matches. The first two
    // characters skipped are the comment's "//", which holds because the caller passes only
    // Comment lines.
    std::string compact;
    for (const char c : comment.substr(2)) {
        if (c != ' ' && c != '\t') {
            compact += c;
        }
    }
    if (equalsIgnoringAsciiCase(compact, "FSXDAYS=TRUE")) {
        return DayNumbering::MondayZero;
    }
    if (equalsIgnoringAsciiCase(compact, "FSXDAYS=FALSE")) {
        return DayNumbering::SundayZero;
    }
    return std::nullopt;
}

std::string fileNameOf(std::string_view path) {
    // Both separators are looked for, so "a\\b/c.txt" gives "c.txt", and a path with neither comes
    // back whole.
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string clock(std::int32_t seconds) {
    // Keeps only the first five characters of timeToStr's text for the fixed-arrival message.
    const TimeText text = timeToStr(seconds);
    return std::string(text.view().substr(0, 5));
}

} // namespace

// Reads the sets one after another into one schedule.
class TrafficReader::State {
public:
    // The options are kept for the reader's whole life; titles and knownPositions in them are
    // consulted while every set is read.
    explicit State(ReadOptions options) : m_options(std::move(options)) {}

    // Per-set tables are cleared before any file is read, so aircraft numbers, airports and fleets
    // of one set never resolve in another. m_planOfRegistration, the diagnostics and the summary
    // carry on across sets. A flightGear source reads only its flightPlans file and returns. Other
    // sources read airports, aircraft, then plans, since plan lines need the two earlier tables.
    void readSet(const TrafficSource& source) {
        TrafficSetInfo info;
        info.suffix = source.suffix;
        info.folder = source.folder;
        if (source.flightPlans) {
            info.flightPlans = m_schedule.intern(source.flightPlans->name);
        }
        if (source.aircraft) {
            info.aircraft = m_schedule.intern(source.aircraft->name);
        }
        if (source.airports) {
            info.airports = m_schedule.intern(source.airports->name);
        }
        // The index addSet returns is stamped on every aircraft and plan line of this set as their
        // set.
        m_set = m_schedule.addSet(std::move(info));
        ++m_summary.sets;
        m_aircraftOfNumber.clear();
        // The last reported file is forgotten because the previous set's files may be gone. A new
        // file at the same address must still restart the per-file count.
        m_reportedFile = nullptr;
        m_airportsChecked.clear();
        m_positions.clear();
        m_unplaced.clear();
        m_toldNoAirportsFile = false;
        // The file names appear only in messages. An empty m_airportsFileName also stands for a
        // set without an airports file, which unplaced and checkAirport test.
        m_aircraftFileName = source.aircraft ? fileNameOf(source.aircraft->name) : std::string();
        m_airportsFileName = source.airports ? fileNameOf(source.airports->name) : std::string();
        m_flightGearSet = source.flightGear;
        if (source.flightGear) {
            if (source.flightPlans) {
                readFlightGear(*source.flightPlans);
            }
            return;
        }
        if (source.airports) {
            readAirports(*source.airports);
        }
        if (source.aircraft) {
            readAircraft(*source.aircraft);
        }
        if (source.flightPlans) {
            readFlightPlans(*source.flightPlans);
        }
    }

    Schedule& schedule() { return m_schedule; }

    // Rvalue-qualified because the schedule and diagnostics are moved out; the State holds nothing
    // useful afterwards.
    TrafficReading finish() && {
        m_schedule.shrinkToFit();
        return {std::move(m_schedule), std::move(m_diagnostics), m_unlisted, m_summary};
    }

private:
    // The per-file count restarts whenever a different file is reported. Each file is read in one
    // pass, so its reports come together. Once a file passes kMostDiagnosticsPerFile, or the list
    // holds kMostDiagnostics, further diagnostics are only tallied in m_unlisted. The per-file
    // counter still rises for those tallied reports.
    void report(const TrafficFile& file, std::size_t line, DiagnosticKind kind, std::string message,
                bool skipped) {
        if (&file != m_reportedFile) {
            m_reportedFile = &file;
            m_reportsOfFile = 0;
        }
        Diagnostic diagnostic{file.name, line, std::move(message), skipped, kind};
        if (++m_reportsOfFile > kMostDiagnosticsPerFile ||
            m_diagnostics.size() >= kMostDiagnostics) {
            m_unlisted.add(diagnostic);
            return;
        }
        m_diagnostics.push_back(std::move(diagnostic));
    }

    // What a UTF-8 file lost on its way to Windows-1252, told before the file's other news.
    void reportLostLetters(const TrafficFile& file) {
        // Runs before any line is read, so a file's lost-letter reports come first among its
        // diagnostics and count toward its per-file limit.
        for (const LostLetters& lost : file.lostLetters) {
            report(file, lost.line, DiagnosticKind::MissingLetters, lost.message, false);
        }
    }

    // Counts a line that holds no data; false for a data line.
    bool countedAsNoData(const PreparedLine& line) {
        // Every line of the three text files of a set passes through here, so the summary's blank,
        // switched-off and comment counts cover all three. Only Data lines go on to be read.
        switch (line.kind) {
        case LineKind::Blank:
            ++m_summary.blank;
            return true;
        case LineKind::SwitchedOff:
            ++m_summary.switchedOff;
            return true;
        case LineKind::Comment:
            ++m_summary.comments;
            return true;
        case LineKind::Data:
            return false;
        }
        return false;
    }

    // Fields are code, latitude and longitude; the elevation is not read. A line counts only with
    // a code, at least two commas, a latitude within 90 and a longitude within 180; otherwise it
    // is reported and skipped.
    void readAirports(const TrafficFile& file) {
        reportLostLetters(file);
        std::size_t index = 0;
        for (auto it = file.lines.begin(); it != file.lines.end(); ++it, ++index) {
            const PreparedLine line = prepare(*it, index == 0);
            if (countedAsNoData(line)) {
                continue;
            }
            const std::string_view code = trimBlanks(GetField(line.text, 1));
            const std::string_view latitude = GetField(line.text, 2);
            const std::string_view longitude = GetField(line.text, 3);
            const auto lat = readCoordinate(latitude, 'N', 'S', 90);
            const auto lon = readCoordinate(longitude, 'E', 'W', 180);
            if (code.empty() || std::count(line.text.begin(), line.text.end(), ',') < 2 || !lat ||
                !lon) {
                ++m_summary.otherLinesSkipped;
                report(file, index + 1, DiagnosticKind::AirportLine,
                       "not an airport line (ICAO,latitude,longitude,elevation as in "
                       "BGGH,N64* 11.44',W51* 40.68',282); line skipped",
                       true);
                continue;
            }
            ++m_summary.airports;
            // emplace keeps the first position of a code, so a later line for the same airport is
            // counted but does not move it.
            m_positions.emplace(m_schedule.intern(code), Position{*lat, *lon});
        }
    }

    void readAircraft(const TrafficFile& file) {
        reportLostLetters(file);
        std::size_t index = 0;
        for (auto it = file.lines.begin(); it != file.lines.end(); ++it, ++index) {
            const PreparedLine line = prepare(*it, index == 0);
            if (countedAsNoData(line)) {
                continue;
            }
            const std::size_t lineNumber = index + 1;
            // The title is read from the rest of the line after the second comma, and is unquoted
            // when it begins with a quote. A line lacking a number, two commas or a non-empty
            // title is skipped.
            const std::optional<std::uint32_t> number = aircraftNumber(GetField(line.text, 1));
            const std::string_view rest = trimBlanks(GetField(line.text, 3, true));
            const std::string title =
                rest.starts_with('"') ? extractQuotedString(rest, '"') : std::string(rest);
            if (!number || std::count(line.text.begin(), line.text.end(), ',') < 2 ||
                title.empty()) {
                ++m_summary.otherLinesSkipped;
                report(file, lineNumber, DiagnosticKind::AircraftLine,
                       "not an aircraft line (AC#n,cruise speed,\"title\"); line skipped", true);
                continue;
            }
            const auto [known, added] = m_aircraftOfNumber.try_emplace(
                *number, static_cast<std::uint32_t>(m_schedule.aircraft().size()));
            if (!added) {
                report(file, lineNumber, DiagnosticKind::AircraftLine,
                       "AC#" + std::to_string(*number) + " is also on line " +
                           std::to_string(m_schedule.aircraft()[known->second].line) +
                           ", which counts; line skipped",
                       true);
                ++m_summary.otherLinesSkipped;
                continue;
            }
            AircraftInfo aircraft;
            aircraft.set = m_set;
            aircraft.number = *number;
            aircraft.line = static_cast<std::uint32_t>(lineNumber);
            aircraft.title = m_schedule.intern(title);
            const std::string_view speed = trimBlanks(GetField(line.text, 2));
            // A speed outside 1 to 2000 knots throws the same ConversionError as unreadable text,
            // so one handler covers both. For example, "0" or "2500" leaves cruiseSpeed unset
            // unless the title's catalogue gives one. The aircraft is kept in every case.
            try {
                const std::int32_t knots = strToInt(speed);
                if (knots <= 0 || knots > 2000) {
                    throw ConversionError("");
                }
                aircraft.cruiseSpeed = static_cast<std::uint16_t>(knots);
            } catch (const ConversionError&) {
                const std::string aircraftName = "AC#" + std::to_string(*number);
                std::string message = speed.empty()
                                          ? aircraftName + " has no cruise speed"
                                          : quotedField(speed) + " is not a cruise speed in knots";
                // The title's aircraft.cfg says how fast it flies.
                if (const auto knots = m_options.titles != nullptr
                                           ? m_options.titles->cruiseSpeedOf(title)
                                           : std::nullopt) {
                    aircraft.cruiseSpeed = *knots;
                    message += "; " + std::to_string(*knots) + " kt taken from its aircraft.cfg";
                } else {
                    message += (speed.empty() ? "" : "; " + aircraftName + " is read without one") +
                               std::string(", so its fixed arrivals are not checked");
                }
                report(file, lineNumber, DiagnosticKind::CruiseSpeed, std::move(message), false);
            }
            // Without a titles catalogue, neither titleFound nor titleMissing is set, and no
            // unknown-title report is made.
            if (m_options.titles != nullptr) {
                if (const auto airline = m_options.titles->airlineOf(title)) {
                    aircraft.titleFound = true;
                    aircraft.airline = m_schedule.intern(*airline);
                    if (const auto model = m_options.titles->modelOf(title)) {
                        aircraft.model = m_schedule.intern(*model);
                    }
                } else {
                    aircraft.titleMissing = true;
                    report(file, lineNumber, DiagnosticKind::UnknownTitle,
                           "\"" + utf8(title) +
                               "\" is in no aircraft.cfg: this aircraft will never fly in the "
                               "simulator",
                           false);
                }
            }
            m_schedule.addAircraft(aircraft);
            ++m_summary.aircraft;
        }
    }

    // A days header counts only in a comment before the first data line. Once one header matches,
    // no later comment is tested. Each line uses the header's day numbering, or the option's when
    // there is no header. The header comment is still counted as a comment.
    void readFlightPlans(const TrafficFile& file) {
        reportLostLetters(file);
        std::optional<DayNumbering> header;
        bool seenPlan = false;
        const TextId fileId = m_schedule.intern(file.name);
        std::size_t index = 0;
        for (auto it = file.lines.begin(); it != file.lines.end(); ++it, ++index) {
            const PreparedLine line = prepare(*it, index == 0);
            if (line.kind == LineKind::Comment && !seenPlan && !header) {
                header = daysHeader(line.text);
            }
            if (countedAsNoData(line)) {
                continue;
            }
            seenPlan = true;
            const DayNumbering days = header.value_or(m_options.days);
            if (readPlanLine(file, fileId, index + 1, line.text, days)) {
                ++m_summary.planLines;
            } else {
                ++m_summary.planLinesSkipped;
            }
        }
    }

    // One flight plan line; false when it was skipped.
    bool readPlanLine(const TrafficFile& file, TextId fileId, std::size_t lineNumber,
                      std::string_view text, DayNumbering days) {
        // Every skip goes through this lambda, so the message always ends in "; line skipped" and
        // the caller counts the line as skipped.
        const auto skip = [&](std::string message, DiagnosticKind kind = DiagnosticKind::PlanLine) {
            report(file, lineNumber, kind, std::move(message) + "; line skipped", true);
            return false;
        };
        const std::optional<std::uint32_t> number = aircraftNumber(GetField(text, 1));
        if (!number) {
            return skip("not a flight plan line: it should begin with AC# and an aircraft number");
        }
        // Five commas are the fewest that let a leg start after the five plan fields; the real leg
        // count is checked after the trailing commas go.
        if (std::count(text.begin(), text.end(), ',') < 5) {
            return skip("no legs: a flight plan line is AC#n,registration,percentage,period,"
                        "IFR|VFR, then legs of six fields");
        }
        const auto period = readPeriod(GetField(text, 4));
        if (const auto* error = std::get_if<std::string>(&period)) {
            return skip(*error, DiagnosticKind::PlanTime);
        }
        PlanLine plan;
        plan.set = m_set;
        plan.file = fileId;
        plan.line = static_cast<std::uint32_t>(lineNumber);
        plan.aircraftNumber = *number;
        plan.registration = m_schedule.intern(trimBlanks(GetField(text, 2)));
        const Period& repeat = std::get<Period>(period);
        // The hours are clamped to the range the plan's int16 field holds; weeks are stored as
        // read.
        plan.periodHours = static_cast<std::int16_t>(std::clamp(repeat.hours, -9999, 9999));
        plan.periodWeeks = static_cast<std::uint8_t>(repeat.weeks);
        const std::string_view rules = trimBlanks(GetField(text, 5));
        // Anything but VFR, an empty field included, counts as IFR. Values that are neither IFR
        // nor VFR are reported further down, after the legs.
        plan.ifr = !equalsIgnoringAsciiCase(rules, "VFR");

        std::string_view remaining = GetField(text, 6, true);
        while (!remaining.empty() &&
               (remaining.back() == ',' || remaining.back() == ' ' || remaining.back() == '\t')) {
            remaining.remove_suffix(1); // a closing comma, as some tools write one
        }
        // Fields are counted after the trailing commas and blanks are removed. For example, 13
        // fields give 2 legs and 1 extra field, reported below; 12 fields give 2 legs and no
        // extra.
        const std::size_t fields =
            static_cast<std::size_t>(std::count(remaining.begin(), remaining.end(), ',')) + 1;
        const std::size_t legs = remaining.empty() ? 0 : fields / 6;
        if (legs == 0) {
            return skip("no complete leg: a leg is departure,arrival,level,F|R,flight,airport");
        }
        if (legs > 0xFFFF) {
            return skip(std::to_string(legs) + " legs");
        }
        plan.legs = static_cast<std::uint16_t>(legs);

        std::vector<Occurrence>& occurrences = m_lineOccurrences;
        occurrences.clear();
        // The first leg departs from the airport the last one arrives at.
        const bool endsWithLeg = fields % 6 == 0;
        // The first leg's departure is field legs*6, the arrival of the last complete leg; with 2
        // legs that is field 12.
        TextId from = m_schedule.intern(
            airportOf(fieldOf(remaining, static_cast<int>(legs * 6)), endsWithLeg));
        const std::uint32_t planIndex = static_cast<std::uint32_t>(m_schedule.plans().size());
        // A weekly plan gives one occurrence per leg. A daily or N-hour plan gives
        // occurrencesPerDay copies of each leg.
        const int perDay = repeat.weekly() ? 1 : occurrencesPerDay(repeat.hours);
        // With MondayZero, digit d becomes (d+1)%7, so Monday's 0 becomes 1 and Sunday's 6 becomes
        // 0, the Sunday-based day kept in occurrences.
        const auto weekday = [days](int digit) {
            return static_cast<std::uint8_t>(days == DayNumbering::MondayZero ? (digit + 1) % 7
                                                                              : digit);
        };
        for (std::size_t leg = 0; leg < legs; ++leg) {
            // The leg's six fields in one walk along them.
            const LeadingFields<6> legFields = GetFields<6>(remaining);
            const auto departure = readLegTimeField(legFields.fields[0], repeat.weekly(), false);
            const auto arrival = readLegTimeField(legFields.fields[1], repeat.weekly(), true);
            const auto* departureError = std::get_if<std::string>(&departure);
            const auto* arrivalError = std::get_if<std::string>(&arrival);
            if (departureError != nullptr || arrivalError != nullptr) {
                return skip("leg " + std::to_string(leg + 1) + ": " +
                                (departureError != nullptr ? *departureError : *arrivalError),
                            DiagnosticKind::PlanTime);
            }
            const LegTimeField& dep = std::get<LegTimeField>(departure);
            const LegTimeField& arr = std::get<LegTimeField>(arrival);
            Occurrence occurrence;
            occurrence.plan = planIndex;
            occurrence.leg = static_cast<std::uint16_t>(leg);
            occurrence.level = flightLevel(legFields.fields[2]);
            occurrence.flight = m_schedule.intern(trimBlanks(legFields.fields[4]));
            occurrence.from = from;
            // The line's last field comes cut to four characters: the airport is read whole.
            const std::string_view airportField = trimBlanks(
                legFields.commas == 6 ? legFields.fields[5]
                                      : remaining.substr(static_cast<std::size_t>(
                                            legFields.fields[5].data() - remaining.data())));
            const std::string_view airport =
                airportOf(airportField, endsWithLeg && leg + 1 == legs);
            // The test is made on the whole field, and the message shows the text actually kept,
            // which airportOf may have cut to four characters.
            if (!isAirportCode(airportField)) {
                report(file, lineNumber, DiagnosticKind::AirportCode,
                       "leg " + std::to_string(leg + 1) + ": " + quotedField(airportField) +
                           " is not an airport code (3 or 4 letters or digits); read as " +
                           quotedField(airport),
                       false);
            }
            occurrence.to = m_schedule.intern(airport);
            occurrence.flags =
                static_cast<std::uint8_t>((arr.fixed ? Occurrence::kFixedArrival : 0) |
                                          (arr.touchAndGo ? Occurrence::kTouchAndGo : 0));
            // Negative weeks become 0. An arrival without a week takes the departure's week, so a
            // leg written with only a departure week arrives in that same week.
            if (repeat.weekly()) {
                occurrence.departure = dep.seconds;
                occurrence.arrival = arr.seconds;
                occurrence.departureDay = weekday(dep.day);
                occurrence.arrivalDay = weekday(arr.day);
                occurrence.departureWeek = static_cast<std::uint8_t>(std::max(dep.week, 0));
                occurrence.arrivalWeek =
                    static_cast<std::uint8_t>(arr.week >= 0 ? arr.week : std::max(dep.week, 0));
                occurrences.push_back(occurrence);
            } else {
                occurrence.departureDay = kEveryDay;
                occurrence.arrivalDay = kEveryDay;
                // Copy k is shifted by k periods and wrapped into the day. For example, with an
                // 8-hour period and perDay of 3, a 20:00 departure gives 20:00, 04:00 and 12:00.
                // repeat records k so later checks can pick the first copy.
                for (int k = 0; k < perDay; ++k) {
                    const std::int32_t step = repeat.hours * k * 3600;
                    occurrence.repeat = static_cast<std::uint8_t>(k);
                    occurrence.departure = (dep.seconds + step) % kSecondsPerDay;
                    occurrence.arrival = (arr.seconds + step) % kSecondsPerDay;
                    occurrences.push_back(occurrence);
                }
            }
            // Chains the legs: the next leg departs from where this one arrived.
            from = occurrence.to;
            remaining = legFields.rest;
        }
        // The extra fields are only reported; the complete legs before them are kept.
        if (const std::size_t extra = fields % 6; extra != 0) {
            report(file, lineNumber, DiagnosticKind::ExtraFields,
                   std::to_string(extra) + (extra == 1 ? " field" : " fields") +
                       " after the last complete leg left out: a leg has six fields",
                   false);
        }
        // Lines past kMostLegs are kept and only reported, since the schedule itself holds up to
        // 0xFFFF legs.
        if (legs > kMostLegs) {
            report(file, lineNumber, DiagnosticKind::TooManyLegs,
                   std::to_string(legs) + " legs: the traffic compilers take at most " +
                       std::to_string(kMostLegs),
                   false);
        }
        if (!equalsIgnoringAsciiCase(rules, "IFR") && !equalsIgnoringAsciiCase(rules, "VFR")) {
            report(file, lineNumber, DiagnosticKind::FlightRules,
                   quotedField(rules) + " is neither IFR nor VFR; read as IFR", false);
        }

        // References to the rest of the set.
        const auto aircraft = m_aircraftOfNumber.find(*number);
        if (aircraft != m_aircraftOfNumber.end()) {
            plan.aircraft = aircraft->second;
        } else {
            report(file, lineNumber, DiagnosticKind::MissingAircraft,
                   "AC#" + std::to_string(*number) + " has no line in " +
                       (m_aircraftFileName.empty() ? std::string("the set's aircraft file (the "
                                                                 "set has none)")
                                                   : m_aircraftFileName),
                   false);
        }
        // Registrations are compared across every set, and an empty registration is never
        // compared. The first plan with a registration stays its owner, and later ones name that
        // plan's file and line.
        if (plan.registration != ValuePool::kNoValue &&
            !m_schedule.text(plan.registration).empty()) {
            const auto [first, added] =
                m_planOfRegistration.try_emplace(plan.registration, planIndex);
            if (!added) {
                const PlanLine& other = m_schedule.plans()[first->second];
                report(file, lineNumber, DiagnosticKind::Registration,
                       "registration " + utf8(m_schedule.text(plan.registration)) +
                           " is also flown on " + std::string(m_schedule.text(other.file)) + ":" +
                           std::to_string(other.line),
                       false);
            }
        }
        // planIndex was taken as the plan count before this call, so the plan must be added before
        // any occurrence that refers to it.
        m_schedule.addPlan(plan);
        for (Occurrence& occurrence : occurrences) {
            if (unplaced(occurrence.from) || unplaced(occurrence.to)) {
                occurrence.flags =
                    static_cast<std::uint8_t>(occurrence.flags | Occurrence::kUnplaced);
            }
            // Airport and arrival checks run on the first copy of each leg only, so an N-hour plan
            // does not repeat the same report once per copy.
            if (occurrence.repeat == 0) {
                checkAirport(file, lineNumber, occurrence.from);
                checkAirport(file, lineNumber, occurrence.to);
                if (occurrence.fixedArrival()) {
                    checkFixedArrival(file, lineNumber, plan, occurrence);
                }
            }
            m_schedule.addOccurrence(occurrence);
            ++m_summary.occurrences;
        }
        return true;
    }

    // A FlightGear traffic file: each flight a plan line of one leg, its fleet the aircraft.
    void readFlightGear(const TrafficFile& file) {
        // Each fleet gets its first aircraft and a count of all aircraft that share its text. The
        // flights are read next, and a markup fault is reported last and counted as one skipped
        // plan line.
        reportLostLetters(file);
        const FlightGearDocument document = scanFlightGearTraffic(file.lines.bytes());
        if (!document.trafficList) {
            // Only a file given by name comes here without one; a folder's are looked at first.
            report(file, 0, DiagnosticKind::FileNotRead,
                   "not a FlightGear traffic file: its first element should be <trafficlist>; "
                   "not read",
                   true);
            ++m_summary.filesUnread;
            return;
        }
        const TextId fileId = m_schedule.intern(file.name);
        // The keys view text inside document, which lives only until this method returns.
        // m_lastFleet points into this local map, which is why it is reset before the flights are
        // read.
        std::unordered_map<std::string_view, FlightGearFleet> fleets;
        for (const FlightGearAircraft& aircraft : document.aircraft) {
            FlightGearFleet& fleet =
                fleets.try_emplace(aircraft.fleet.text, FlightGearFleet{&aircraft, 0})
                    .first->second;
            ++fleet.size;
            ++m_summary.aircraft;
        }
        m_fleetAircraft.clear();
        m_fleetsSeen.clear();
        m_lastFleet = nullptr;
        for (const FlightGearFlight& flight : document.flights) {
            if (readFlightGearFlight(file, fileId, flight, fleets)) {
                ++m_summary.planLines;
            } else {
                ++m_summary.planLinesSkipped;
            }
        }
        if (document.fault) {
            report(file, document.fault->line, DiagnosticKind::Markup,
                   document.fault->message + "; the rest of the file is not read", true);
            ++m_summary.planLinesSkipped;
        }
    }

    // first is the fleet's first aircraft in the document; its airline, type, registration and
    // line stand for the whole fleet. size counts every aircraft with the same fleet text.
    struct FlightGearFleet {
        const FlightGearAircraft* first = nullptr;
        std::uint32_t size = 0;
    };

    // The aircraft of a fleet as the schedule holds it, one for each airline the fleet's
    // flights are shown with.
    std::uint32_t fleetAircraft(const FlightGearFleet& fleet, std::string_view airline) {
        // Flights of one fleet mostly come together.
        if (&fleet == m_lastFleet && airline == m_lastFleetAirline) {
            return m_lastFleetAircraft;
        }
        // The first airline entry of a fleet carries the fleet's size and later entries carry 0,
        // so summing fleetSize counts each aircraft of the file once.
        const bool firstOfFleet = m_fleetsSeen.insert(std::string(fleet.first->fleet.text)).second;
        std::string key(fleet.first->fleet.text);
        key += '\n';
        key += airline;
        const auto [found, added] = m_fleetAircraft.try_emplace(
            std::move(key), static_cast<std::uint32_t>(m_schedule.aircraft().size()));
        if (added) {
            AircraftInfo aircraft;
            aircraft.set = m_set;
            // The number is the map's size after the insert, so entries are numbered from 1 in the
            // order first met. m_fleetAircraft is cleared for each file.
            aircraft.number = static_cast<std::uint32_t>(m_fleetAircraft.size());
            aircraft.line = fleet.first->line;
            aircraft.titleFound = true; // the fleet is in the file: the simulator flies it
            aircraft.title = m_schedule.intern(fleet.first->fleet.text);
            aircraft.airline = m_schedule.intern(airline);
            if (!fleet.first->type.text.empty()) {
                aircraft.model = m_schedule.intern(fleet.first->type.text); // actype
            }
            aircraft.fleetSize = firstOfFleet ? fleet.size : 0;
            m_schedule.addAircraft(aircraft);
        }
        m_lastFleet = &fleet;
        m_lastFleetAirline = airline;
        m_lastFleetAircraft = found->second;
        return found->second;
    }

    // The aircraft of a flight whose fleet the file lacks: never flown, as a package's aircraft
    // whose title no aircraft.cfg has, so that one rule tells both on a board.
    std::uint32_t missingFleet(const FlightGearFlight& flight) {
        AircraftInfo aircraft;
        aircraft.set = m_set;
        aircraft.line = flight.fleet.line;
        aircraft.titleMissing = true;
        aircraft.title = m_schedule.intern(flight.fleet.text);
        aircraft.airline = m_schedule.intern(airlineOfCallsign(flight.callsign.text));
        aircraft.fleetSize = 0;
        return m_schedule.addAircraft(aircraft);
    }

    // One <flight>; false when it was left out.
    bool readFlightGearFlight(const TrafficFile& file, TextId fileId,
                              const FlightGearFlight& flight,
                              const std::unordered_map<std::string_view, FlightGearFleet>& fleets) {
        // A value line of 0 falls back to the flight's own line. The default kind is PlanTime
        // because most skips here concern the repeat or the times.
        const auto skip = [&](std::uint32_t line, std::string message,
                              DiagnosticKind kind = DiagnosticKind::PlanTime) {
            report(file, line != 0 ? line : flight.line, kind,
                   std::move(message) + "; flight skipped", true);
            return false;
        };
        // Checks run in this order: both ports, then the repeat, then both times. The first
        // failure skips the flight with one report.
        if (!flight.from.given() || !flight.to.given()) {
            return skip(flight.line,
                        std::string("the flight has no ") +
                            (flight.from.given() ? "arrival" : "departure") + " port",
                        DiagnosticKind::PlanLine);
        }
        if (!flight.repeat.given()) {
            return skip(flight.line, "the flight has no repeat (WEEK or NHr)");
        }
        const auto period = readFlightGearRepeat(flight.repeat.text);
        if (const auto* error = std::get_if<std::string>(&period)) {
            return skip(flight.repeat.line, *error);
        }
        const Period& repeat = std::get<Period>(period);
        FlightGearTime times[2];
        const FlightGearValue* values[2] = {&flight.departure, &flight.arrival};
        for (int i = 0; i < 2; ++i) {
            const FlightGearValue& value = *values[i];
            if (!value.given()) {
                return skip(flight.line, std::string("the flight has no ") +
                                             (i == 0 ? "departure" : "arrival") + " time");
            }
            const auto time = readFlightGearTime(value.text);
            if (const auto* error = std::get_if<std::string>(&time)) {
                return skip(value.line, *error);
            }
            times[i] = std::get<FlightGearTime>(time);
            // The simulator counts a weekly time without a day from the day it starts on.
            if (repeat.weekly() && times[i].day < 0) {
                return skip(value.line, quotedField(value.text) +
                                            " has no day, which a WEEK flight needs (d/hh:mm:ss)");
            }
        }

        const std::uint32_t planIndex = static_cast<std::uint32_t>(m_schedule.plans().size());
        PlanLine plan;
        plan.set = m_set;
        plan.file = fileId;
        plan.line = flight.line;
        plan.periodHours = static_cast<std::int16_t>(repeat.hours);
        plan.periodWeeks = static_cast<std::uint8_t>(repeat.weeks);
        // An absent rules value has empty text, which counts as IFR and, since it is not given, is
        // not reported.
        plan.ifr = !equalsIgnoringAsciiCase(flight.rules.text, "VFR");
        plan.legs = 1;
        if (flight.rules.given() && !equalsIgnoringAsciiCase(flight.rules.text, "IFR") &&
            !equalsIgnoringAsciiCase(flight.rules.text, "VFR")) {
            report(file, flight.rules.line, DiagnosticKind::FlightRules,
                   quotedField(flight.rules.text) + " is neither IFR nor VFR; read as IFR", false);
        }
        const auto fleet = fleets.find(flight.fleet.text);
        if (fleet == fleets.end()) {
            report(file, flight.fleet.given() ? flight.fleet.line : flight.line,
                   DiagnosticKind::MissingAircraft,
                   (flight.fleet.given() ? "required-aircraft " + quotedField(flight.fleet.text)
                                         : std::string("the flight's required-aircraft")) +
                       " is no aircraft's of this file: the simulator never flies this flight",
                   false);
            plan.aircraft = missingFleet(flight);
        } else {
            const FlightGearAircraft& first = *fleet->second.first;
            const std::string_view airline = first.airline.text.empty()
                                                 ? airlineOfCallsign(flight.callsign.text)
                                                 : std::string_view(first.airline.text);
            plan.aircraft = fleetAircraft(fleet->second, airline);
            // Of several aircraft the simulator picks one as it runs.
            if (fleet->second.size == 1) {
                plan.registration = m_schedule.intern(first.registration.text);
            }
        }

        Occurrence occurrence;
        occurrence.plan = planIndex;
        // The flight number and the airline (in the helpers above) are both taken from the
        // callsign, since a flight has no separate flight-number value.
        occurrence.flight = m_schedule.intern(flightNumberOfCallsign(flight.callsign.text));
        occurrence.level = flightLevel(flight.cruiseAltitude.text);
        const FlightGearValue* ports[2] = {&flight.from, &flight.to};
        TextId airports[2];
        for (int i = 0; i < 2; ++i) {
            const std::string_view code = ports[i]->text;
            airports[i] = m_schedule.intern(code);
            if (!isAirportCode(code)) {
                report(file, ports[i]->line, DiagnosticKind::AirportCode,
                       quotedField(code) + " is not an airport code (3 or 4 letters or digits)",
                       false);
            }
        }
        occurrence.from = airports[0];
        occurrence.to = airports[1];
        // Added before the airport checks and the occurrence, for the same reason as in
        // readPlanLine: occurrence.plan is planIndex.
        m_schedule.addPlan(plan);
        checkAirport(file, flight.from.line, occurrence.from);
        checkAirport(file, flight.to.line, occurrence.to);
        if (unplaced(occurrence.from) || unplaced(occurrence.to)) {
            // Flights from this format have no fixed arrivals or touch-and-go, so kUnplaced is the
            // only flag they can carry.
            occurrence.flags = Occurrence::kUnplaced; // the simulator does not know the airport
        }
        // A weekly flight keeps its written days; the earlier check guarantees that both days are
        // present.
        if (repeat.weekly()) {
            occurrence.departure = times[0].seconds;
            occurrence.arrival = times[1].seconds;
            occurrence.departureDay = static_cast<std::uint8_t>(times[0].day);
            occurrence.arrivalDay = static_cast<std::uint8_t>(times[1].day);
            m_schedule.addOccurrence(occurrence);
            ++m_summary.occurrences;
            return true;
        }
        // Every N hours from the times written, their days aside, as a package's daily line.
        occurrence.departureDay = kEveryDay;
        occurrence.arrivalDay = kEveryDay;
        const int perDay = occurrencesPerDay(repeat.hours);
        for (int k = 0; k < perDay; ++k) {
            const std::int32_t step = repeat.hours * k * 3600;
            occurrence.repeat = static_cast<std::uint8_t>(k);
            occurrence.departure = (times[0].seconds + step) % kSecondsPerDay;
            occurrence.arrival = (times[1].seconds + step) % kSecondsPerDay;
            m_schedule.addOccurrence(occurrence);
            ++m_summary.occurrences;
        }
        return true;
    }

    // The set's own table is looked up first, then the knownPositions callback. Both hits, cached
    // in m_positions, and misses, cached in m_unplaced, are remembered, so the callback is asked
    // at most once per airport and set.
    std::optional<Position> positionOf(TextId airport) {
        if (const auto found = m_positions.find(airport); found != m_positions.end()) {
            return found->second;
        }
        if (m_options.knownPositions && !m_unplaced.contains(airport)) {
            if (auto position = m_options.knownPositions(m_schedule.text(airport))) {
                m_positions.emplace(airport, *position);
                return position;
            }
            m_unplaced.insert(airport);
        }
        return std::nullopt;
    }

    // An airport that neither the set's airports file nor Quillby's list places; without either
    // there is nothing to tell by.
    bool unplaced(TextId airport) {
        // When a set has neither an airports file nor a known-positions callback, no occurrence is
        // flagged as unplaced.
        if (m_airportsFileName.empty() && !m_options.knownPositions) {
            return false;
        }
        return !positionOf(airport);
    }

    // Once per airport and set: an airport without a position. A set without an airports file
    // is told once, not for each of its airports.
    void checkAirport(const TrafficFile& file, std::size_t lineNumber, TextId airport) {
        // The airport is inserted before its position is looked up, so each airport is checked
        // once per set, whether or not it turns out to have a position.
        if (!m_airportsChecked.insert(airport).second || positionOf(airport)) {
            return;
        }
        // flightGear sets never have an airports file, so their message names only the
        // known-positions list.
        if (m_flightGearSet) {
            report(file, lineNumber, DiagnosticKind::NoPosition,
                   "airport " + utf8(m_schedule.text(airport)) +
                       " has no position in Quillby's airport list",
                   false);
            return;
        }
        if (m_airportsFileName.empty()) {
            if (!m_toldNoAirportsFile) {
                m_toldNoAirportsFile = true;
                report(file, 0, DiagnosticKind::NoPosition,
                       "the set has no airports file: its airports have no position, so fixed "
                       "arrivals cannot be checked",
                       false);
            }
            return;
        }
        report(file, lineNumber, DiagnosticKind::NoPosition,
               "airport " + utf8(m_schedule.text(airport)) + " has no position in " +
                   m_airportsFileName + " nor in Quillby's airport list",
               false);
    }

    void checkFixedArrival(const TrafficFile& file, std::size_t lineNumber, const PlanLine& plan,
                           const Occurrence& occurrence) {
        const AircraftInfo* aircraft = m_schedule.aircraftOf(plan);
        // An aircraft without a cruise speed cannot be checked; such aircraft were already
        // reported when their line was read.
        if (aircraft == nullptr || aircraft->cruiseSpeed == 0) {
            return;
        }
        // A flight back to where it left (a one-leg line, a circuit) flies a way of its own.
        if (occurrence.from == occurrence.to) {
            return;
        }
        const auto from = positionOf(occurrence.from);
        const auto to = positionOf(occurrence.to);
        if (!from || !to) {
            return;
        }
        // Most fixed arrivals leave time for any way there: those need no sines.
        const std::int32_t taken = occurrence.duration();
        // distanceBoundNm gives a quick distance without trigonometry; the shortcut holds only
        // while it is never below distanceNm. If the leg's time covers even the bound, no exact
        // distance is needed.
        if (taken >= std::lround(distanceBoundNm(*from, *to) / aircraft->cruiseSpeed * 3600) +
                         kTaxiAndClimbAllowance) {
            return;
        }
        // For example, 300 nm at 450 kt gives 2400 s airborne, so a leg of 50 min is reported only
        // if 3000 s is less than 2400 s plus kTaxiAndClimbAllowance.
        const double nm = distanceNm(*from, *to);
        const auto airborne =
            static_cast<std::int32_t>(std::lround(nm / aircraft->cruiseSpeed * 3600));
        if (taken >= airborne + kTaxiAndClimbAllowance) {
            return;
        }
        report(file, lineNumber, DiagnosticKind::FixedArrival,
               "leg " + std::to_string(occurrence.leg + 1) + " " +
                   utf8(m_schedule.text(occurrence.from)) + "-" +
                   utf8(m_schedule.text(occurrence.to)) + ": the fixed arrival " +
                   clock(occurrence.arrival) + " leaves " + std::to_string(taken / 60) +
                   " min for " + std::to_string(std::lround(nm)) + " nm, which take " +
                   std::to_string(airborne / 60) + " min at " +
                   std::to_string(aircraft->cruiseSpeed) + " kt and " +
                   std::to_string(kTaxiAndClimbAllowance / 60) +
                   " min of taxi and climb; the aircraft cannot arrive on time",
               false);
    }

    // A copy of the caller's options, kept for the reader's life.
    ReadOptions m_options;
    Schedule m_schedule;
    Diagnostics m_diagnostics;
    // Counts of diagnostics that are past either limit and so not listed.
    DiagnosticCounts m_unlisted;
    // The file of the last diagnostic, forgotten at each set (its files then go), and how many
    // that file has given.
    const TrafficFile* m_reportedFile = nullptr;
    std::size_t m_reportsOfFile = 0;
    ReadSummary m_summary;

    // Index of the current set in the schedule, stamped on its aircraft and plan lines.
    std::uint32_t m_set = 0;
    std::string m_aircraftFileName;
    std::string m_airportsFileName;
    std::unordered_map<std::uint32_t, std::uint32_t> m_aircraftOfNumber; // of the current set
    std::unordered_set<TextId> m_airportsChecked;                        // of the current set
    std::unordered_map<TextId, Position> m_positions; // of the current set; the first line wins
    std::unordered_set<TextId> m_unplaced;            // of the current set: found in no list
    bool m_toldNoAirportsFile = false;                // of the current set
    bool m_flightGearSet = false;                     // the current set is a FlightGear file
    std::unordered_map<std::string, std::uint32_t> m_fleetAircraft; // of the current set
    std::unordered_set<std::string> m_fleetsSeen;                   // of the current set
    const FlightGearFleet* m_lastFleet = nullptr; // of the last flight read, in the current set
    // A view of the current file's text, meaningful only together with m_lastFleet.
    std::string_view m_lastFleetAirline;
    std::uint32_t m_lastFleetAircraft = 0;
    std::unordered_map<TextId, std::uint32_t> m_planOfRegistration; // of every set
    // Reused for every plan line, so its capacity stays across lines instead of being allocated
    // anew each time.
    std::vector<Occurrence> m_lineOccurrences;
};

// The State is created once; readSet can then be called for any number of sets before finish.
TrafficReader::TrafficReader(const ReadOptions& options)
    : m_state(std::make_unique<State>(options)) {}

// Defaulted here, where State is a complete type, as std::unique_ptr needs for its deleter.
TrafficReader::~TrafficReader() = default;

void TrafficReader::readSet(const TrafficSource& source) {
    m_state->readSet(source);
}

Schedule& TrafficReader::schedule() {
    return m_state->schedule();
}

// Rvalue-qualified like State::finish, so the reader must be moved from and is spent afterwards.
TrafficReading TrafficReader::finish() && {
    return std::move(*m_state).finish();
}

// Reads the sets in the given order; their order matters, because the first plan with a
// registration is the one later duplicates name.
TrafficReading readTraffic(std::span<const TrafficSource> sources, const ReadOptions& options) {
    TrafficReader reader(options);
    for (const TrafficSource& source : sources) {
        reader.readSet(source);
    }
    return std::move(reader).finish();
}

} // namespace quillby::traffic
