#pragma once

#include <string_view>

namespace quillby::cli {

// A page of `traffic serve`, embedded in the program when it is built (from src/cli/page/), so
// that a browser needs nothing from the network and no URL reaches the file system.
struct ServePage {
    std::string_view name; // "board.html"
    std::string_view contentType;
    std::string_view text;
};

// The page of that name; null when there is none.
const ServePage* servePage(std::string_view name);

} // namespace quillby::cli
