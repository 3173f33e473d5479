#include "platform/Environment.h"

#include <cstdlib>

namespace quillby {

namespace {

// The value of an environment variable; empty when it is not set.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

} // namespace

Environment readEnvironment() {
    return {environmentValue("WINEPREFIX"),    environmentValue("HOME"),
            environmentValue("XDG_DATA_HOME"), environmentValue("XDG_CONFIG_HOME"),
            environmentValue("XDG_DATA_DIRS"), environmentValue("FG_ROOT"),
            environmentValue("ProgramFiles")};
}

} // namespace quillby
