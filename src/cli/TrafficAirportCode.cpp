/*
 * Resolves an airport code typed on the command line. The code is converted to Windows-1252 and
 * matched, ignoring ASCII case, first against the airports the schedule's legs use and then
 * against the reference list's names, returning the stored spelling. When neither matches, an
 * Error is thrown listing up to five nearest codes; traffic codes come first among equally near
 * ones because they lead `known`.
 */
#include "cli/TrafficAirportCode.h"

#include "cli/NearestCodes.h"
#include "platform/Error.h"
#include "text/AsciiCase.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace quillby::cli {

namespace {

constexpr std::size_t kSuggestions = 5;

// The airports of the schedule's legs, in code order.
std::vector<std::string> trafficAirports(const traffic::Schedule& schedule) {
    // The set drops duplicates while both ends of every leg are gathered.
    std::unordered_set<traffic::TextId> seen;
    for (const traffic::Occurrence& occurrence : schedule.occurrences()) {
        seen.insert(occurrence.from);
        seen.insert(occurrence.to);
    }
    std::vector<std::string> codes;
    codes.reserve(seen.size());
    for (const traffic::TextId id : seen) {
        codes.emplace_back(schedule.text(id));
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

} // namespace

std::string trafficAirportCode(std::string_view code, const traffic::Schedule& schedule,
                               const hallview::ReferenceTables& reference) {
    const std::string wanted = utf8ToWindows1252(code);
    // Sorted, because both the binary search below and the order of the suggestions depend on it.
    std::vector<std::string> known = trafficAirports(schedule);
    for (const std::string& airport : known) {
        if (equalsIgnoringAsciiCase(airport, wanted)) {
            return airport;
        }
    }
    // The sorted traffic codes end here. List codes are appended after this point, and the binary
    // search covers only the sorted part.
    const auto inTraffic = static_cast<std::ptrdiff_t>(known.size());
    for (const auto& [listed, name] : reference.names) {
        if (equalsIgnoringAsciiCase(listed, wanted)) {
            return listed;
        }
        if (!std::binary_search(known.begin(), known.begin() + inTraffic, listed)) {
            known.push_back(listed);
        }
    }
    std::string message = "'" + std::string(code) + "' is not an airport of the traffic";
    message += reference.names.empty() ? "" : " nor of Quillby's airport list";
    // `wanted` is already in Windows-1252, the same encoding the stored codes use.
    const std::vector<std::string> nearest = nearestCodes(wanted, known, kSuggestions);
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        message += i == 0 ? "; nearest: " : ", ";
        // Converted back to UTF-8 for the message.
        message += windows1252ToUtf8(nearest[i]);
    }
    throw Error(message);
}

bool hasLegs(const traffic::Schedule& schedule, std::string_view airport, bool arrivals) {
    // An airport the schedule has no text for has no legs.
    const std::optional<traffic::TextId> id = schedule.find(airport);
    return id && std::any_of(schedule.occurrences().begin(), schedule.occurrences().end(),
                             [&](const traffic::Occurrence& occurrence) {
                                 return (arrivals ? occurrence.to : occurrence.from) == *id;
                             });
}

} // namespace quillby::cli
