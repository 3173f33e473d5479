#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillby {

// Paths as UTF-8 text, as the settings keep them, the windows show them and the command line
// gives them, whatever the host's own encoding of paths.

inline std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace quillby
