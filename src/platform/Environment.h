#pragma once

#include <cstdlib>
#include <string_view>

namespace quillby {

// The value of an environment variable; empty when it is not set.
inline std::string_view environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

} // namespace quillby
