/*
 * Reads FlightGear traffic text into aircraft and flight entries, and parses the time, repeat and
 * callsign values those entries hold. scanFlightGearTraffic walks the scanner's tokens with a
 * depth counter. An entry opens at depth 2 under a trafficlist root, slotOf picks which value of
 * the open entry an element's text fills, and the entry is pushed when its element closes. Values
 * are views into the scanned text or into the document's texts deque, so the document must not
 * outlive that text. The remaining functions work on single values and return an error text rather
 * than throwing.
 */
#include "traffic/FlightGearTraffic.h"

#include "text/AsciiCase.h"
#include "text/Blanks.h"
#include "text/Windows1252.h"
#include "traffic/Diagnostic.h"
#include "traffic/XmlScanner.h"

#include <algorithm>
#include <span>
#include <utility>

namespace quillby::traffic {

namespace {

bool isTimeDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number of one or two digits; nothing for any other text.
std::optional<int> timePart(std::string_view digits) {
    // Rejects empty parts, parts of three or more characters and non-digits, so "017" or " 5" give
    // nothing and a value never exceeds 99.
    if (digits.empty() || digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), isTimeDigit)) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

// "required-aircraft" appears in both tables because both kinds of entry carry a fleet.
constexpr std::pair<std::string_view, FlightGearValue FlightGearAircraft::*> kAircraftFields[] = {
    {"required-aircraft", &FlightGearAircraft::fleet},
    {"airline", &FlightGearAircraft::airline},
    {"registration", &FlightGearAircraft::registration},
    {"actype", &FlightGearAircraft::type},
    {"model", &FlightGearAircraft::model},
};

constexpr std::pair<std::string_view, FlightGearValue FlightGearFlight::*> kFlightFields[] = {
    {"callsign", &FlightGearFlight::callsign}, {"required-aircraft", &FlightGearFlight::fleet},
    {"fltrules", &FlightGearFlight::rules},    {"cruise-alt", &FlightGearFlight::cruiseAltitude},
    {"repeat", &FlightGearFlight::repeat},
};

// Linear search of the pointer-to-member table; a name not in it gives null, so unknown elements
// get no slot.
template <typename Entry, std::size_t N>
FlightGearValue*
flightGearField(Entry& entry,
                const std::pair<std::string_view, FlightGearValue Entry::*> (&fields)[N],
                std::string_view name) {
    for (const auto& [fieldName, member] : fields) {
        if (fieldName == name) {
            return &(entry.*member);
        }
    }
    return nullptr;
}

// Where the text of an element of that name goes in an entry, by its name alone as the
// simulator's reader takes it; a port and a time by the departure or arrival they lie in.
FlightGearValue* slotOf(std::string_view name, FlightGearAircraft* aircraft,
                        FlightGearFlight* flight, bool inDeparture, bool inArrival) {
    // While an aircraft is open only aircraft fields are looked up, so a port or time inside an
    // aircraft gets no slot.
    if (aircraft != nullptr) {
        return flightGearField(*aircraft, kAircraftFields, name);
    }
    if (flight == nullptr) {
        return nullptr;
    }
    // Port and time map only inside a departure or arrival, and arrival wins when both are open,
    // so <arrival><port> fills `to`. Outside both they fall to kFlightFields, which has neither
    // name, and are dropped.
    if (inDeparture || inArrival) {
        if (name == "port") {
            return inArrival ? &flight->to : &flight->from;
        }
        if (name == "time") {
            return inArrival ? &flight->arrival : &flight->departure;
        }
    }
    return flightGearField(*flight, kFlightFields, name);
}

} // namespace

// Entries are read as the simulator's reader reads them, by the names of the elements as they
// end: an element written twice in an entry counts by its last value, and an entry that holds
// another of its kind (an <aircraft> left open before the next) gives an entry at each end.
FlightGearDocument scanFlightGearTraffic(std::string_view text) {
    FlightGearDocument document;
    XmlScanner scanner(text);
    // Counts open elements: 1 is the root, 2 an entry directly under it.
    std::size_t depth = 0;
    std::optional<FlightGearAircraft> aircraft;
    std::optional<FlightGearFlight> flight;
    // Holding the depth rather than a flag means only the departure's own close clears it, not the
    // close of a port inside it.
    std::size_t departureDepth = 0; // of the <departure> open, 0 for none
    std::size_t arrivalDepth = 0;
    // Null between elements, so text after a close or inside an unknown element is ignored.
    FlightGearValue* slot = nullptr; // of the element whose text comes
    // Entries fill whole vectors, and are moved out.
    document.flights.reserve(text.size() / 400);
    for (;;) {
        const XmlScanner::Token token = scanner.next();
        if (token == XmlScanner::Token::End) {
            break;
        }
        // Entries still open are not pushed, because pushing happens only on close; entries pushed
        // before the fault stay.
        if (token == XmlScanner::Token::Fault) {
            document.fault =
                FlightGearFault{static_cast<std::uint32_t>(scanner.line()), scanner.fault()};
            break;
        }
        const auto line = static_cast<std::uint32_t>(scanner.line());
        const std::string_view name = scanner.name();
        if (token == XmlScanner::Token::Open) {
            ++depth;
            if (depth == 1) {
                // Set from the root alone; when false, no entry is ever started.
                document.trafficList = name == "trafficlist";
            } else if (depth == 2 && document.trafficList && name == "aircraft") {
                aircraft.emplace();
                aircraft->line = line;
            } else if (depth == 2 && document.trafficList && name == "flight") {
                flight.emplace();
                flight->line = line;
            } else if (name == "departure") {
                departureDepth = depth;
            } else if (name == "arrival") {
                arrivalDepth = depth;
            }
            // Recomputed at each open, so a nested element takes over the target; text after its
            // close goes nowhere because the close clears slot.
            slot = slotOf(name, aircraft ? &*aircraft : nullptr, flight ? &*flight : nullptr,
                          departureDepth != 0, arrivalDepth != 0);
            // Clearing the value makes a repeated element count by its last occurrence. The second
            // <callsign> resets given() to false, so its text replaces the first rather than
            // joining it.
            if (slot != nullptr) {
                *slot = FlightGearValue{};
            }
        } else if (token == XmlScanner::Token::Close) {
            // Matched by name at any depth, so a nested <aircraft> pushes a copy of the same entry
            // at its own close and again at the outer one.
            if (aircraft && name == "aircraft") {
                document.aircraft.push_back(*aircraft);
            }
            if (flight && name == "flight") {
                document.flights.push_back(*flight);
            }
            // Only a close at depth 2 ends the entries; deeper closes leave them open.
            if (depth == 2) {
                aircraft.reset();
                flight.reset();
            }
            if (depth == departureDepth) {
                departureDepth = 0;
            }
            if (depth == arrivalDepth) {
                arrivalDepth = 0;
            }
            --depth;
            slot = nullptr;
        } else if (slot != nullptr) {
            // The first text of this element, since the reset at its open left the value not
            // given.
            if (!slot->given()) {
                slot->line = line;
                slot->text = scanner.text();
                // A decoded text lives in the scanner until its next token.
                if (!scanner.textIsOriginal()) {
                    slot->text = document.texts.emplace_back(slot->text);
                }
            } else {
                // Text split by a comment or CDATA joins up; the first part's line counts.
                std::string joined(slot->text);
                joined += scanner.text();
                slot->text = document.texts.emplace_back(std::move(joined));
            }
        }
    }
    return document;
}

// Returns at the first deciding token. An open element answers by its name, text or a close first
// means no, and end or fault before any element leaves it undecided.
std::optional<bool> beginsWithTrafficList(std::string_view text) {
    XmlScanner scanner(text);
    for (;;) {
        switch (scanner.next()) {
        case XmlScanner::Token::Open:
            return scanner.name() == "trafficlist";
        case XmlScanner::Token::Text:
            return false; // text before any element: no XML file of ours
        case XmlScanner::Token::Close:
            return false;
        case XmlScanner::Token::End:
        case XmlScanner::Token::Fault:
            return std::nullopt;
        }
    }
}

std::variant<FlightGearTime, std::string> readFlightGearTime(std::string_view text) {
    // The message quotes the whole original text, not the part left after the day.
    const auto error = [text](std::string_view why) {
        return quotedField(text) + " is not a time d/hh:mm:ss or hh:mm:ss (" + std::string(why) +
               ")";
    };
    FlightGearTime time;
    std::string_view rest = text;
    // Only the first slash splits off a day, which must be a single digit 0 to 6, so "7/10:00" and
    // "12/10:00" fail. A second slash stays in rest and fails in timePart.
    if (const std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
        const std::string_view day = rest.substr(0, slash);
        if (day.size() != 1 || day[0] < '0' || day[0] > '6') {
            return error("the day is 0 Sunday to 6 Saturday");
        }
        time.day = day[0] - '0';
        rest.remove_prefix(slash + 1);
    }
    int parts[3] = {0, 0, 0};
    int count = 0;
    // Splits on colons; a fourth part fails through count == 3. "17:5:00" gives 17, 5 and 0, which
    // is 61500 seconds.
    for (;;) {
        const std::size_t colon = rest.find(':');
        const auto number = timePart(rest.substr(0, colon));
        if (!number || count == 3) {
            return error("hours, minutes and seconds of one or two digits");
        }
        parts[count++] = *number;
        if (colon == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(colon + 1);
    }
    // "17" alone is one part and fails; with two parts the seconds stay 0.
    if (count < 2) {
        return error("hours, minutes and seconds of one or two digits");
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) {
        return error("hours 0 to 23, minutes and seconds 0 to 59");
    }
    time.seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
    return time;
}

std::variant<Period, std::string> readFlightGearRepeat(std::string_view text) {
    Period period;
    // Case is ignored, so "week" also counts.
    if (equalsIgnoringAsciiCase(text, "WEEK")) {
        period.weeks = 1;
        return period;
    }
    // Needs at least one digit before "Hr". At most four digits caps N at 9999, and "0Hr" fails
    // the hours > 0 test; "12hr" gives 12 hours.
    if (text.size() > 2 && equalsIgnoringAsciiCase(text.substr(text.size() - 2), "Hr")) {
        const std::string_view digits = text.substr(0, text.size() - 2);
        if (digits.size() <= 4 && std::all_of(digits.begin(), digits.end(), isTimeDigit)) {
            int hours = 0;
            for (const char c : digits) {
                hours = hours * 10 + (c - '0');
            }
            if (hours > 0) {
                period.hours = hours;
                return period;
            }
        }
    }
    return quotedField(text) + " is not a repeat (WEEK, or NHr for every N hours)";
}

std::string_view flightNumberOfCallsign(std::string_view callsign) {
    // Scans from the end for the last digit, then past the run of digits before it. rend() minus a
    // reverse iterator is one past its element's index. For "KLM0605", end is 7 and begin 3,
    // giving "0605".
    const auto last = std::find_if(callsign.rbegin(), callsign.rend(), isTimeDigit);
    if (last == callsign.rend()) {
        return callsign;
    }
    const auto first = std::find_if_not(last, callsign.rend(), isTimeDigit);
    const auto begin = static_cast<std::size_t>(callsign.rend() - first);
    const auto end = static_cast<std::size_t>(callsign.rend() - last);
    return callsign.substr(begin, end - begin);
}

std::string_view airlineOfCallsign(std::string_view callsign) {
    // Without any digit the whole trimmed callsign is the airline.
    if (std::none_of(callsign.begin(), callsign.end(), isTimeDigit)) {
        return trimBlanks(callsign);
    }
    const std::string_view number = flightNumberOfCallsign(callsign);
    // The number is a view into callsign, so the pointer difference is where it starts: "Skywest
    // DL4466" gives "Skywest DL".
    return trimBlanks(
        callsign.substr(0, static_cast<std::size_t>(number.data() - callsign.data())));
}

} // namespace quillby::traffic
