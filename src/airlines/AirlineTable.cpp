#include "airlines/AirlineTable.h"

#include "platform/Error.h"
#include "platform/FileIo.h"
#include "text/ByteOrderMark.h"
#include "text/CsvLine.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace quillby::airlines {
namespace {

// The shipped table is under 300 KB; anything far larger is not it.
constexpr std::uint64_t kAirlineTableLimit = 64 * kMegabyte;

constexpr std::string_view kAirlineHeader = "name,iata,icao,callsign,country,active";

// What a text matched of an airline; the lower bit wins a tie (a callsign before a designator
// before a name), since traffic files name airlines by callsign.
enum MatchedField : unsigned { kCallsign = 1, kIcao = 2, kName = 4 };

// A letter of the code page above ASCII: \x8A \x8C \x8E \x9A \x9C \x9E \x9F (S, OE, Z, s, oe, z
// with their marks, Y with diaeresis) and \xC0 to \xFF but the signs of times and division.
bool isCodePageLetter(unsigned char c) {
    constexpr std::string_view kLettersBelowC0 = "\x8A\x8C\x8E\x9A\x9C\x9E\x9F";
    return kLettersBelowC0.find(static_cast<char>(c)) != std::string_view::npos ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

// A name's letters and digits in capitals: "Air France", "AIR-FRANCE" and "airfrance" are one.
std::string airlineKey(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) {
            key += c;
        } else if (c >= 'a' && c <= 'z') {
            key += static_cast<char>(c - 'a' + 'A');
        } else if (isCodePageLetter(byte)) {
            key += windows1252Upper(c);
        }
    }
    return key;
}

bool isDesignator(std::string_view code, std::size_t size, bool digits) {
    if (code.size() != size) {
        return false;
    }
    for (const char c : code) {
        if (!((c >= 'A' && c <= 'Z') || (digits && c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

struct Candidate {
    std::uint32_t index;
    unsigned fields; // MatchedField bits
};

// Whether `a` is the better answer of the two, by the order AirlineTable::find documents.
bool better(const Candidate& a, const Candidate& b, const std::vector<Airline>& airlines) {
    const Airline& x = airlines[a.index];
    const Airline& y = airlines[b.index];
    if (std::popcount(a.fields) != std::popcount(b.fields)) {
        return std::popcount(a.fields) > std::popcount(b.fields);
    }
    if (x.active != y.active) {
        return x.active;
    }
    if (x.iata.empty() != y.iata.empty()) {
        return !x.iata.empty();
    }
    const unsigned firstA = a.fields & (~a.fields + 1);
    const unsigned firstB = b.fields & (~b.fields + 1);
    if (firstA != firstB) {
        return firstA < firstB;
    }
    return a.index < b.index;
}

} // namespace

AirlineTable AirlineTable::parse(std::string_view text, std::string_view fileName) {
    AirlineTable table;
    // A line an airline: room for them all at once instead of a list grown by half again.
    table.m_airlines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    CsvLines lines(withoutByteOrderMark(text));
    auto fail = [&](const std::string& what) {
        throw Error(csvLineMessage(fileName, lines.number(), what));
    };
    while (const auto next = lines.next()) {
        const std::string_view line = *next;
        if (lines.number() == 1) {
            if (line != kAirlineHeader) {
                fail("the first line is not \"" + std::string(kAirlineHeader) + "\"");
            }
            continue;
        }
        if (!isValidUtf8(line)) {
            fail("the line is not UTF-8 text");
        }
        std::vector<std::string> fields;
        try {
            fields = splitCsvLine(line);
        } catch (const CsvLineError& e) {
            fail(e.message());
        }
        if (fields.size() != 6) {
            fail("6 fields expected, " + std::to_string(fields.size()) + " found");
        }
        if (fields[0].empty()) {
            fail("the airline has no name");
        }
        if (!fields[1].empty() && !isDesignator(fields[1], 2, true)) {
            fail("'" + fields[1] + "' is not an IATA designator (two capital letters or digits)");
        }
        if (!fields[2].empty() && !isDesignator(fields[2], 3, false)) {
            fail("'" + fields[2] + "' is not an ICAO designator (three capital letters)");
        }
        if (fields[5] != "Y" && fields[5] != "N") {
            fail("'" + fields[5] + "' says neither Y nor N (whether the airline still flies)");
        }
        table.m_airlines.push_back({utf8ToWindows1252Nearest(fields[0]), fields[1], fields[2],
                                    utf8ToWindows1252Nearest(fields[3]),
                                    utf8ToWindows1252Nearest(fields[4]), fields[5] == "Y"});
    }
    if (table.m_airlines.empty()) {
        throw Error("'" + std::string(fileName) + "' lists no airline");
    }

    // Every text an airline is found by, with what of it matched; then the best of each.
    std::unordered_map<std::string, std::vector<Candidate>, TextHash, std::equal_to<>> matches;
    for (std::uint32_t i = 0; i < table.m_airlines.size(); ++i) {
        const Airline& airline = table.m_airlines[i];
        const std::pair<std::string, MatchedField> keys[] = {
            {airlineKey(airline.callsign), kCallsign},
            {airline.icao, kIcao},
            {airlineKey(airline.name), kName},
        };
        for (const auto& [key, field] : keys) {
            if (key.empty()) {
                continue;
            }
            std::vector<Candidate>& candidates = matches[key];
            if (!candidates.empty() && candidates.back().index == i) {
                candidates.back().fields |= field; // "KLM" is KLM's callsign and designator
            } else {
                candidates.push_back({i, field});
            }
        }
    }
    table.m_best.reserve(matches.size());
    for (const auto& [key, candidates] : matches) {
        const Candidate* best = &candidates.front();
        for (const Candidate& candidate : candidates) {
            if (better(candidate, *best, table.m_airlines)) {
                best = &candidate;
            }
        }
        table.m_best.emplace(key, best->index);
    }
    return table;
}

AirlineTable AirlineTable::read(const std::filesystem::path& path) {
    return parse(readWholeFile(path, kAirlineTableLimit), path.string());
}

const Airline* AirlineTable::find(std::string_view written) const {
    const auto found = m_best.find(airlineKey(written));
    return found == m_best.end() ? nullptr : &m_airlines[found->second];
}

FoundAirline AirlineTable::lookUp(std::string_view written) const {
    const Airline* airline = find(written);
    if (airline == nullptr) {
        return {std::string(written), std::string(), nullptr};
    }
    return {airline->name, designatorOf(*airline), airline};
}

std::string designatorOf(const Airline& airline) {
    return airline.iata.empty() ? airline.icao : airline.iata;
}

std::string flightDisplayNumber(const Airline* airline, std::string_view number) {
    return flightDisplayNumber(airline == nullptr ? std::string() : designatorOf(*airline), number);
}

std::string flightDisplayNumber(std::string_view designator, std::string_view number) {
    const bool ownDesignator =
        !number.empty() && ((number.front() >= 'A' && number.front() <= 'Z') ||
                            (number.front() >= 'a' && number.front() <= 'z'));
    if (designator.empty() || number.empty() || ownDesignator) {
        return std::string(number);
    }
    return std::string(designator) + " " + std::string(number);
}

} // namespace quillby::airlines
