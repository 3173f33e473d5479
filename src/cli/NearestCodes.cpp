/*
 * Suggests codes close to a mistyped one. Each known code gets an edit distance to `wanted` that
 * ignores letter case, and only those within kFarthest are kept, together with their position in
 * `known`. A stable sort on the distance alone leaves equally near codes in their original order,
 * and the first `count` of them are copied out.
 */
#include "cli/NearestCodes.h"

#include "text/AsciiCase.h"

#include <algorithm>
#include <numeric>

namespace quillby::cli {

namespace {

constexpr std::size_t kFarthest = 2;

// Levenshtein distance, letters compared by their upper-case form.
std::size_t distance(std::string_view a, std::string_view b) {
    // One row of the edit table, reused for every letter of `a`. row[j] is the distance from the
    // first i letters of `a` to the first j letters of `b`, and it starts as 0..b.size(), the cost
    // of inserting j letters. For example, "lirf" against "LIRX" ends with row[4] = 1.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // diagonal holds the previous row's row[j-1] before it is overwritten, which is the
        // predecessor for a substitution or a match.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = asciiUpper(a[i - 1]) == asciiUpper(b[j - 1]);
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::vector<std::string> nearestCodes(std::string_view wanted,
                                      const std::vector<std::string>& known, std::size_t count) {
    std::vector<std::pair<std::size_t, std::size_t>> near; // distance, position in `known`
    for (std::size_t i = 0; i < known.size(); ++i) {
        if (const std::size_t d = distance(wanted, known[i]); d <= kFarthest) {
            near.emplace_back(d, i);
        }
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> result;
    for (std::size_t i = 0; i < near.size() && i < count; ++i) {
        result.push_back(known[near[i].second]);
    }
    return result;
}

} // namespace quillby::cli
