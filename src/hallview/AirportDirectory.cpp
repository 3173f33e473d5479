/*
 * Keeps the airports as two parallel vectors sorted by ICAO code: the entries, and each entry's
 * name reduced to the plain capitals that searches compare. The constructor gathers names, IATA
 * codes and countries through a map, so they come out in code order. addMovements then sets the
 * traffic counts and merges in the airports only the traffic knows, keeping that order. find
 * binary-searches the order, search ranks every entry against a text, and busiest ranks the
 * entries that have traffic.
 */
#include "hallview/AirportDirectory.h"

#include "table/Collation.h"
#include "text/Windows1252.h"

#include <algorithm>

namespace quillby::hallview {

namespace {

// A name or a search text as searches compare them: in the code page, letters the code page
// lacks as their nearest ("Łódź" as "Lódz"), then every letter as its plain
// capital.
std::string plainSearchText(std::string_view utf8) {
    return plainLetters(utf8ToWindows1252Nearest(utf8));
}

} // namespace

AirportDirectory::AirportDirectory(
    const std::map<std::string, std::string, std::less<>>& names, const zones::AirportZones* zones,
    const std::map<std::string, std::uint32_t, std::less<>>& movements) {
    // Keyed by code, the map merges sources that name the same airport and also yields the entries
    // in code order, which lookups in the vectors depend on.
    std::map<std::string, AirportEntry, std::less<>> entries;
    // Gives the airport's entry, creating one with only its code the first time that code is seen.
    const auto entry = [&entries](std::string_view icao) -> AirportEntry& {
        auto found = entries.find(icao);
        if (found == entries.end()) {
            AirportEntry fresh;
            fresh.icao = std::string(icao);
            found = entries.emplace(fresh.icao, std::move(fresh)).first;
        }
        return found->second;
    };
    for (const auto& [icao, name] : names) {
        entry(icao).name = windows1252ToUtf8(name);
    }
    if (zones != nullptr) {
        for (const zones::AirportZone& airport : zones->airports()) {
            AirportEntry& e = entry(airport.icao);
            e.iata = airport.iata;
            e.country = airport.country;
        }
    }
    m_entries.reserve(entries.size());
    m_plainNames.reserve(entries.size());
    // Moved out in the map's order, so m_entries is sorted by code and m_plainNames[i] stays
    // paired with m_entries[i].
    for (auto& [icao, e] : entries) {
        m_plainNames.push_back(plainSearchText(e.name));
        m_entries.push_back(std::move(e));
    }
    addMovements(movements);
}

void AirportDirectory::addMovements(
    const std::map<std::string, std::uint32_t, std::less<>>& movements) {
    std::vector<AirportEntry> added; // in code order, as the map gives them
    for (const auto& [icao, count] : movements) {
        const auto found = std::lower_bound(
            m_entries.begin(), m_entries.end(), icao,
            [](const AirportEntry& e, std::string_view code) { return e.icao < code; });
        if (found != m_entries.end() && found->icao == icao) {
            // The count replaces any count the entry had; it is not added to it.
            found->movements = count;
        } else {
            AirportEntry fresh;
            fresh.icao = icao;
            fresh.movements = count;
            // An airport that only the traffic knows gets its code and count, but no name, IATA
            // code or country.
            added.push_back(std::move(fresh));
        }
    }
    if (added.empty()) {
        return;
    }
    // Both lists are in code order: merged, each entry beside the name searches compare.
    std::vector<AirportEntry> entries;
    std::vector<std::string> plainNames;
    entries.reserve(m_entries.size() + added.size());
    plainNames.reserve(m_entries.size() + added.size());
    std::size_t a = 0;
    // A plain merge of two sorted lists. Codes never tie, since an added code was not found among
    // the entries, and every added entry gets its plain name too, so the vectors stay paired.
    for (std::size_t i = 0; i < m_entries.size() || a < added.size();) {
        if (a < added.size() && (i == m_entries.size() || added[a].icao < m_entries[i].icao)) {
            plainNames.push_back(plainSearchText(added[a].name));
            entries.push_back(std::move(added[a++]));
        } else {
            plainNames.push_back(std::move(m_plainNames[i]));
            entries.push_back(std::move(m_entries[i++]));
        }
    }
    m_entries = std::move(entries);
    m_plainNames = std::move(plainNames);
}

const AirportEntry* AirportDirectory::find(std::string_view icao) const {
    const auto found = std::lower_bound(
        m_entries.begin(), m_entries.end(), icao,
        [](const AirportEntry& e, std::string_view code) { return e.icao < code; });
    // Null unless the exact code is there; lower_bound alone would give the next code up.
    return found != m_entries.end() && found->icao == icao ? &*found : nullptr;
}

std::vector<const AirportEntry*> AirportDirectory::search(std::string_view text,
                                                          std::size_t limit) const {
    const std::string wanted = plainSearchText(text);
    // A text that leaves nothing to compare finds no airport.
    if (wanted.empty()) {
        return {};
    }
    // Lower ranks first.
    std::vector<std::pair<int, const AirportEntry*>> found;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const AirportEntry& e = m_entries[i];
        int rank = -1;
        // Ranks 0 to 4 follow the order given in the header; an entry that matches nothing keeps
        // -1 and is left out.
        if (e.icao == wanted) {
            rank = 0;
        } else if (!e.iata.empty() && e.iata == wanted) {
            rank = 1;
        } else if (e.icao.starts_with(wanted) || (!e.iata.empty() && e.iata.starts_with(wanted))) {
            rank = 2;
        } else {
            // A word of the name that starts with the text before a name that holds it within.
            const std::string& name = m_plainNames[i];
            // Each occurrence of the text is tried in turn. The first one that starts a word (at
            // the start, or after a space, hyphen, bracket or slash) gives rank 3 and ends the
            // loop; otherwise any occurrence gives 4. In the plain name ROME FIUMICINO, FIU at 5
            // follows a space and ranks 3, while MIC at 7 follows U and ranks 4.
            for (std::size_t at = name.find(wanted); at != std::string::npos;
                 at = name.find(wanted, at + 1)) {
                const bool wordStart = at == 0 || name[at - 1] == ' ' || name[at - 1] == '-' ||
                                       name[at - 1] == '(' || name[at - 1] == '/';
                rank = wordStart ? 3 : std::max(rank, 4);
                if (wordStart) {
                    break;
                }
            }
        }
        if (rank >= 0) {
            found.emplace_back(rank, &e);
        }
    }
    // Stable, so entries with equal rank and equal movements keep their code order; among equal
    // ranks the busier airport comes first.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) {
            return a.first < b.first;
        }
        return a.second->movements > b.second->movements;
    });
    std::vector<const AirportEntry*> result;
    // A limit of 0 gives an empty result.
    for (std::size_t i = 0; i < found.size() && i < limit; ++i) {
        result.push_back(found[i].second);
    }
    return result;
}

std::vector<const AirportEntry*> AirportDirectory::busiest(std::size_t limit) const {
    std::vector<const AirportEntry*> result;
    for (const AirportEntry& e : m_entries) {
        // Airports without traffic are left out, whatever the tables say of them.
        if (e.movements > 0) {
            result.push_back(&e);
        }
    }
    std::stable_sort(
        result.begin(), result.end(),
        [](const AirportEntry* a, const AirportEntry* b) { return a->movements > b->movements; });
    if (result.size() > limit) {
        result.resize(limit);
    }
    return result;
}

} // namespace quillby::hallview
