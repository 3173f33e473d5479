#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillby::cli {

// The codes of `known` nearest to `wanted`, for a message that suggests what the user may have
// meant: at most `count` of them, nearest first, by the number of letters to change, add or
// remove, with letters compared without regard to case (so "lirf" finds "LIRF" first); codes
// equally near keep the order of `known`. Codes more than two letters away are not suggested.
std::vector<std::string> nearestCodes(std::string_view wanted,
                                      const std::vector<std::string>& known, std::size_t count);

} // namespace quillby::cli
