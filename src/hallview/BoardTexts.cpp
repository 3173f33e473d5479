#include "hallview/BoardTexts.h"

#include "text/AsciiCase.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quillby::hallview {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte offset of the `cells`-th character of a UTF-8 text (its size when shorter).
std::size_t offsetOfCell(std::string_view utf8, std::size_t cells) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (!isContinuationByte(utf8[i])) {
            if (seen == cells) {
                return i;
            }
            ++seen;
        }
    }
    return utf8.size();
}

bool isWordBreak(char c) {
    return c == ' ' || c == '-' || c == '/';
}

// Words that mean nothing at the end of a shortened name: "PARIS CHARLES DE" reads "PARIS
// CHARLES", and "DALLAS FORT WORTH" "DALLAS", since "FORT", "SAN" or "NEW" begin a name.
bool isLinkingWord(std::string_view word) {
    static constexpr std::array<std::string_view, 46> kWords = {
        "A",   "AL",  "AM",    "AN",    "AND",  "AU",    "AUF", "DA",  "DAS", "DE",
        "DEL", "DEN", "DER",   "DES",   "DI",   "DO",    "DOS", "DU",  "EL",  "EN",
        "ET",  "LA",  "LE",    "LES",   "OB",   "OF",    "ON",  "ST",  "STE", "SUR",
        "THE", "VAN", "VON",   "Y",     "ZUM",  "FORT",  "FT",  "LAS", "LOS", "MOUNT",
        "NEW", "SAN", "SANTA", "SAINT", "PORT", "PUERTO"};
    return std::find(kWords.begin(), kWords.end(), toAsciiUpper(word)) != kWords.end();
}

// The text without the blanks or word breaks at its end.
std::string_view trimEnd(std::string_view text) {
    while (!text.empty() && isWordBreak(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::size_t textCells(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return !isContinuationByte(c); }));
}

std::string fitToCells(std::string_view utf8, std::size_t cells) {
    utf8 = trimEnd(utf8);
    if (textCells(utf8) <= cells) {
        return std::string(utf8);
    }
    if (cells == 0) {
        return std::string();
    }
    // The ends of the whole words that fit, first to last.
    std::vector<std::size_t> ends;
    const std::size_t limit = offsetOfCell(utf8, cells);
    for (std::size_t i = 1; i <= limit && i < utf8.size(); ++i) {
        if (isWordBreak(utf8[i]) && !isWordBreak(utf8[i - 1])) {
            ends.push_back(i);
        }
    }
    while (!ends.empty()) {
        const std::string_view kept = utf8.substr(0, ends.back());
        const std::size_t lastStart = kept.find_last_of(" -/");
        const std::string_view last =
            lastStart == std::string_view::npos ? kept : kept.substr(lastStart + 1);
        if (!isLinkingWord(last)) {
            return std::string(kept);
        }
        ends.pop_back();
    }
    // One word longer than the cells, or a small word that would stand alone ("FORT" of "FORT
    // LAUDERDALE"): abbreviated, and marked so.
    return std::string(trimEnd(utf8.substr(0, offsetOfCell(utf8, cells - 1)))) + ".";
}

std::string aircraftTypeOf(std::string_view title) {
    std::size_t begin = 0;
    while (begin < title.size()) {
        const std::size_t end = std::min(title.find_first_of(" _", begin), title.size());
        const std::string_view word = title.substr(begin, end - begin);
        begin = end + 1;
        // A designator is short, has a digit and no small letters: "A321", "MD-82", "737-800",
        // "B738", "CRJ-700"; not "v2", "Fs9" nor "(1)".
        const bool shortEnough = word.size() >= 2 && word.size() <= 9;
        const bool digit =
            std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
        const bool designatorLetters = std::all_of(word.begin(), word.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-' || c == '/';
        });
        if (shortEnough && digit && designatorLetters && word.front() != '-') {
            return std::string(word);
        }
    }
    return std::string(title);
}

std::string_view shownStatusText(BoardStatus status, std::int64_t time, std::int64_t at) {
    const bool waiting = status == BoardStatus::kScheduled || status == BoardStatus::kExpected;
    if (waiting && time - at > kStatusShownSeconds) {
        return {};
    }
    return boardStatusText(status);
}

} // namespace quillby::hallview
