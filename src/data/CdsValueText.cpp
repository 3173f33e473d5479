#include "data/CdsValueText.h"

#include "data/ByteCursor.h"
#include "text/Windows1252.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

namespace quillby::cds {

namespace {

namespace chrono = std::chrono;

// Day number 1 is 0001-01-01, so day number 0 is the last day of the year 0.
constexpr chrono::sys_days kDayNumberZero =
    chrono::sys_days{chrono::year{1} / 1 / 1} - chrono::days{1};

// The calendar repeats itself every 400 years, which take 146,097 days. A file may hold days
// millions of years away, beyond the years chrono can name (up to 32,767): such a day is read
// as the same day of a year in the first cycle, then moved by whole cycles.
constexpr std::int64_t kYearsOfCycle = 400;
constexpr std::int64_t kDaysOfCycle = (chrono::sys_days{chrono::year{kYearsOfCycle} / 1 / 1} -
                                       chrono::sys_days{chrono::year{0} / 1 / 1})
                                          .count();

// Whole cycles of `n` and what remains, which is never negative.
template <std::int64_t Cycle> std::pair<std::int64_t, std::int64_t> cyclesOf(std::int64_t n) {
    std::int64_t cycles = n / Cycle;
    std::int64_t rest = n % Cycle;
    if (rest < 0) {
        rest += Cycle;
        --cycles;
    }
    return {cycles, rest};
}

std::string formatClock(std::int64_t milliseconds) {
    const chrono::hh_mm_ss clock{chrono::milliseconds{milliseconds}};
    char text[48];
    int n =
        std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", clock.is_negative() ? "-" : "",
                      static_cast<long long>(clock.hours().count()),
                      static_cast<long long>(clock.minutes().count()),
                      static_cast<long long>(clock.seconds().count()));
    if (const auto ms = clock.subseconds().count(); ms != 0) {
        n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), ".%03lld",
                           static_cast<long long>(ms));
    }
    return {text, static_cast<std::size_t>(n)};
}

} // namespace

std::string formatInteger(std::int64_t value) {
    return std::to_string(value);
}

std::string formatUnsigned(std::uint64_t value) {
    return std::to_string(value);
}

std::string formatFloat(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return {text, result.ptr};
}

std::string formatBoolean(bool value) {
    return value ? "True" : "False";
}

std::string formatDate(std::int64_t dayNumber) {
    const auto [cycles, dayOfCycle] = cyclesOf<kDaysOfCycle>(dayNumber);
    const chrono::year_month_day date{kDayNumberZero + chrono::days{dayOfCycle}};
    char text[40];
    const int n = std::snprintf(
        text, sizeof text, "%04lld-%02u-%02u",
        static_cast<long long>(static_cast<int>(date.year()) + cycles * kYearsOfCycle),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return {text, static_cast<std::size_t>(n)};
}

std::string formatTime(std::int64_t milliseconds) {
    return formatClock(milliseconds);
}

std::string formatTimestamp(double value) {
    // Beyond a few million years the number is no date a user stored: show it as it is.
    if (!std::isfinite(value) || std::fabs(value) > 1e17) {
        return formatFloat(value);
    }
    // Rounded to the millisecond before it is parted into day and time, so that a moment a
    // fraction of a millisecond before midnight reads as the next day at 00:00:00, not as 24:00:00.
    const chrono::milliseconds moment{static_cast<std::int64_t>(std::floor(value + 0.5))};
    const chrono::days day = chrono::floor<chrono::days>(moment);
    return formatDate(day.count()) + " " + formatClock((moment - day).count());
}

std::string formatHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
    }
    return out;
}

std::int64_t dayNumberOf(int year, unsigned month, unsigned day) {
    const auto [cycles, yearOfCycle] = cyclesOf<kYearsOfCycle>(year);
    const chrono::sys_days date{chrono::year{static_cast<int>(yearOfCycle)} / chrono::month{month} /
                                chrono::day{day}};
    return (date - kDayNumberZero).count() + cycles * kDaysOfCycle;
}

double extendedToDouble(std::string_view b) {
    const std::uint64_t mantissa = littleEndian(b.substr(0, 8));
    const auto signExponent = static_cast<unsigned>(littleEndian(b.substr(8, 2)));
    const bool negative = (signExponent & 0x8000) != 0;
    const int exponent = static_cast<int>(signExponent & 0x7FFF);
    double value;
    if (exponent == 0x7FFF) {
        value = (mantissa << 1) == 0 ? INFINITY : NAN;
    } else {
        // The mantissa carries its integer bit explicitly: value = mantissa *
        // 2^(exponent-16383-63).
        value = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
    }
    return negative ? -value : value;
}

} // namespace quillby::cds
