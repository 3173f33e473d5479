/*
 * Reads the system time as local calendar fields through each platform's reentrant localtime call.
 */
#include "platform/Clock.h"

#include <ctime>

namespace quillby {

CivilTime SystemClock::now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_year counts from 1900, tm_mon from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     local.tm_wday};
}

} // namespace quillby
