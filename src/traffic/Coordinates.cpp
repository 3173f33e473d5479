/*
 * Reads a latitude or longitude from text. It takes an optional hemisphere letter or minus sign,
 * then degrees, and after a degree mark optional minutes and seconds. Each part is taken off the
 * front of a shrinking string_view. The value is checked against the limit before its sign is
 * applied, and any text left over makes the whole read fail.
 */
#include "traffic/Coordinates.h"

#include "text/AsciiCase.h"
#include "text/Blanks.h"

#include <charconv>
#include <cmath>

namespace quillby::traffic {

namespace {

// A non-negative decimal number at the start of `text`, taken off it.
std::optional<double> takeNumber(std::string_view& text) {
    // Signs are refused here so that a sign can be given only once, by readCoordinate: "S-51" and
    // "--51" both fail.
    if (text.empty() || text.front() == '-' || text.front() == '+') {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

bool takeChar(std::string_view& text, char c) {
    if (!text.empty() && text.front() == c) {
        text.remove_prefix(1);
        return true;
    }
    return false;
}

} // namespace

std::optional<double> readCoordinate(std::string_view text, char positive, char negative,
                                     double limit) {
    text = trimBlanks(text);
    double sign = 1;
    if (!text.empty() &&
        (asciiUpper(text.front()) == positive || asciiUpper(text.front()) == negative)) {
        sign = asciiUpper(text.front()) == negative ? -1 : 1;
        text = trimBlanks(text.substr(1));
    } else if (takeChar(text, '-')) {
        sign = -1;
    }
    const std::optional<double> degrees = takeNumber(text);
    if (!degrees) {
        return std::nullopt;
    }
    double value = *degrees;
    // For "N64* 11.44'": the degrees are 64, then 11.44 / 60 adds about 0.1907, which gives
    // 64.1907.
    if (takeChar(text, '*') || takeChar(text, '\xB0')) {
        text = trimBlanks(text);
        if (!text.empty()) {
            const std::optional<double> minutes = takeNumber(text);
            if (!minutes || *minutes >= 60) {
                return std::nullopt;
            }
            value += *minutes / 60;
            takeChar(text, '\'');
            text = trimBlanks(text);
            if (!text.empty()) {
                const std::optional<double> seconds = takeNumber(text);
                if (!seconds || *seconds >= 60) {
                    return std::nullopt;
                }
                value += *seconds / 3600;
                takeChar(text, '"');
            }
        }
    }
    // Only blanks may trail. The limit is compared with the magnitude, so -180 passes with limit
    // 180 and 180.5 does not.
    if (!trimBlanks(text).empty() || value > limit) {
        return std::nullopt;
    }
    return sign * value;
}

} // namespace quillby::traffic
