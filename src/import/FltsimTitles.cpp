#include "import/FltsimTitles.h"

#include "text/AsciiCase.h"
#include "text/ProfileRules.h"

#include <limits>
#include <optional>
#include <vector>

namespace quillby {

namespace {

// What the first section "fltsim.N" of a number holds of the two keys asked.
struct Livery {
    bool present = false;
    std::optional<std::string_view> title;
    std::optional<std::string_view> airline;
};

// N of a section named "fltsim.N" (any case) with N written as std::to_string writes it, the
// only names the scan asks for. A section line takes ten bytes at least, so the N-th section
// can be reached without a gap only in a text of ten times N bytes: a larger N is left out, which
// also keeps a hostile number from sizing the list.
std::optional<std::size_t> fltsimNumber(std::string_view section, std::size_t textSize) {
    constexpr std::string_view kPrefix = "fltsim.";
    if (section.size() == kPrefix.size() || !startsWithIgnoringAsciiCase(section, kPrefix)) {
        return std::nullopt;
    }
    const std::string_view digits = section.substr(kPrefix.size());
    if (digits.size() > 1 && digits.front() == '0') {
        return std::nullopt;
    }
    std::size_t n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        n = n * 10 + static_cast<std::size_t>(c - '0');
        if (n > textSize / 10) {
            return std::nullopt;
        }
    }
    return n;
}

} // namespace

FltsimTitles readFltsimTitles(std::string_view config) {
    std::vector<Livery> liveries;
    // The fltsim section being read, if its first; kNoSection otherwise. A plain index rather
    // than an optional one: GCC 12 warns wrongly that an optional may be read uninitialised.
    constexpr std::size_t kNoSection = std::numeric_limits<std::size_t>::max();
    std::size_t current = kNoSection;
    for (std::size_t lineBegin = 0; lineBegin < config.size();) {
        const profile::Line at = profile::lineAt(config, lineBegin);
        lineBegin = at.next;
        const std::string_view line = config.substr(at.begin, at.end - at.begin);
        if (const auto name = profile::sectionNameOf(line)) {
            current = fltsimNumber(*name, config.size()).value_or(kNoSection);
            if (current != kNoSection) {
                if (current >= liveries.size()) {
                    liveries.resize(current + 1);
                }
                if (liveries[current].present) {
                    current = kNoSection; // a later section of a name is ignored
                } else {
                    liveries[current].present = true;
                }
            }
            continue;
        }
        if (current == kNoSection) {
            continue;
        }
        const auto key = profile::keyOf(line);
        if (!key) {
            continue;
        }
        Livery& livery = liveries[current];
        if (!livery.title && equalsIgnoringAsciiCase(key->name, "title")) {
            livery.title = profile::unquoted(key->value);
        } else if (!livery.airline && equalsIgnoringAsciiCase(key->name, "atc_airline")) {
            livery.airline = profile::unquoted(key->value);
        }
    }

    FltsimTitles titles;
    for (const Livery& livery : liveries) {
        const std::string_view title = livery.title.value_or("0");
        if (title == "0") {
            break;
        }
        // The lowest section of a title is the one a scan from fltsim.0 stops at.
        if (!titles.contains(title)) {
            titles.emplace(title, livery.airline.value_or("0"));
        }
    }
    return titles;
}

} // namespace quillby
