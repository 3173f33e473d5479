// The texts a hall board's window writes: shortened without cutting a word, the aircraft's type
// out of its title, and what a line shows of its day and its status.
#include "hallview/BoardTexts.h"

#include "hallview/ReferenceTables.h"
#include "text/Windows1252.h"

#include <gtest/gtest.h>

namespace quillby::hallview {
namespace {

TEST(BoardTexts, ShortenByWholeWordsOrAMarkedAbbreviation) {
    const struct {
        const char* text;
        std::size_t cells;
        const char* shown;
    } cases[] = {
        {"ATHENS", 14, "ATHENS"},
        {"PARIS CDG", 9, "PARIS CDG"},
        {"ATHENS ELEFTHERIOS VENIZELOS", 17, "ATHENS"},
        {"PARIS CHARLES DE GAULLE", 17, "PARIS CHARLES"}, // not "PARIS CHARLES DE"
        {"RIO DE JANEIRO GIG", 14, "RIO DE JANEIRO"},
        {"PALMA DE MALLORCA", 14, "PALMA"},
        {"DALLAS FORT WORTH", 14, "DALLAS"},                 // "FORT" begins a name
        {"FORT LAUDERDALE HOLLYWOOD", 14, "FORT LAUDERDA."}, // not "FORT" alone
        {"LA PAZ EL ALTO", 6, "LA PAZ"},
        {"SAINTE-ANNE-DES-MONTS", 14, "SAINTE-ANNE"},
        {"MCDONNELL DOUGLAS MD-82 ALITALIA", 17, "MCDONNELL DOUGLAS"},
        {"@ VFR", 2, "@"},
        {"KIRKJUBÆJARKLAUSTUR", 14, "KIRKJUBÆJARKL."}, // one word: marked, 14 letters with æ
        {"LANGUAGE", 1, "."},
        {"ABC", 0, ""},
        {"ZÜRICH  ", 6, "ZÜRICH"}, // blanks at the end take no cells
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fitToCells(c.text, c.cells), c.shown) << c.text << " in " << c.cells;
    }
}

// Every destination of the shipped list, in the narrowest and the widest destination column:
// shown whole, as its first words, or abbreviated with a "."; never cut inside a word.
TEST(BoardTexts, CutNoShippedDestinationInsideAWord) {
    const ReferenceTables reference =
        loadReferenceTables({{}, std::string(QUILLBY_SOURCE_DIR) + "/data/AirportZones.csv"});
    ASSERT_NE(reference.zoneTableOrNull(), nullptr);
    std::size_t names = 0;
    std::size_t cutInsideAWord = 0;
    std::size_t shortened = 0;
    for (const zones::AirportZone& airport : reference.zoneTableOrNull()->airports()) {
        const std::optional<std::string> city = reference.cityShortNameOf(airport.icao);
        if (!city) {
            continue;
        }
        ++names;
        const std::string name = windows1252ToUtf8(*city);
        for (const std::size_t cells : {6, 14}) {
            const std::string shown = fitToCells(name, cells);
            EXPECT_LE(textCells(shown), cells) << name;
            if (shown == name) {
                continue;
            }
            ++shortened;
            const bool abbreviated = !shown.empty() && shown.back() == '.';
            const std::string kept = abbreviated ? shown.substr(0, shown.size() - 1) : shown;
            const bool prefix = name.compare(0, kept.size(), kept) == 0;
            const bool atWordEnd =
                kept.size() < name.size() &&
                std::string_view(" -/").find(name[kept.size()]) != std::string_view::npos;
            if (!prefix || kept.empty() || (!abbreviated && !atWordEnd)) {
                ++cutInsideAWord;
                ADD_FAILURE() << "\"" << name << "\" shown as \"" << shown << "\"";
            }
        }
    }
    EXPECT_GT(names, 20000u);
    EXPECT_GT(shortened, 1000u); // the rule was put to work
    EXPECT_EQ(cutInsideAWord, 0u);
}

TEST(BoardTexts, FindTheAircraftsTypeInItsTitle) {
    const struct {
        const char* title;
        const char* type;
    } cases[] = {
        {"McDonnell Douglas MD-82 Alitalia", "MD-82"},
        {"Airbus A321 Lufthansa", "A321"},
        {"Boeing 737-800 Ryanair", "737-800"},
        {"FSP_B738_RYR", "B738"},
        {"Fs9 Airbus A320-200 v2", "A320-200"}, // words with small letters are no designators
        {"Douglas DC-3", "DC-3"},
        {"Cessna Skyhawk", "Cessna Skyhawk"}, // none: the title
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(aircraftTypeOf(c.title), c.type) << c.title;
    }
}

TEST(BoardTexts, LeaveTheStatusOfAFlightFarAheadEmpty) {
    constexpr std::int64_t kAt = 1'000'000;
    const struct {
        BoardStatus status;
        std::int64_t time;
        const char* shown;
    } cases[] = {
        {BoardStatus::kScheduled, kAt + 3600, "Scheduled"},
        {BoardStatus::kScheduled, kAt + 3601, ""},
        {BoardStatus::kExpected, kAt + 3600, "Expected"},
        {BoardStatus::kExpected, kAt + 7200, ""},
        {BoardStatus::kBoarding, kAt + 600, "Boarding"},
        {BoardStatus::kDeparted, kAt - 60, "Departed"},
        {BoardStatus::kLanded, kAt - 60, "Landed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownStatusText(c.status, c.time, kAt), c.shown) << c.time - kAt;
    }
}

} // namespace
} // namespace quillby::hallview
