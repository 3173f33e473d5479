#include "import/Conversion.h"

#include "import/ConversionError.h"
#include "platform/Clock.h"
#include "text/AsciiCase.h"
#include "text/Windows1252.h"

#include <limits>
#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <langinfo.h>
#endif

namespace quillby {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The texts come from the simulator's files (Windows-1252); messages are UTF-8.
[[noreturn]] void throwNotA(std::string_view text, std::string_view what) {
    std::string message = "'";
    message += windows1252ForMessage(text);
    message += "' is not a valid ";
    message += what;
    throw ConversionError(message);
}

[[noreturn]] void throwNotInteger(std::string_view text) {
    throwNotA(text, "integer value");
}

[[noreturn]] void throwNotTime(std::string_view text) {
    throwNotA(text, "time");
}

// Reads one or two digits at `pos` into `value`; false when there is no digit there.
bool readTwoDigits(std::string_view text, std::size_t& pos, int& value) {
    if (pos >= text.size() || !isDigit(text[pos])) {
        return false;
    }
    value = text[pos++] - '0';
    if (pos < text.size() && isDigit(text[pos])) {
        value = value * 10 + (text[pos++] - '0');
    }
    return true;
}

void skipBlanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
}

// The value of one hexadecimal digit, or -1.
int hexDigit(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    const char upper = asciiUpper(c);
    return (upper >= 'A' && upper <= 'F') ? upper - 'A' + 10 : -1;
}

// Skips `mark` at `pos`, after blanks, when the text holds it there in any case of its letters.
bool skipMark(std::string_view text, std::size_t& pos, std::string_view mark) {
    std::size_t at = pos;
    skipBlanks(text, at);
    if (mark.empty() || !equalsIgnoringAsciiCase(text.substr(at, mark.size()), mark)) {
        return false;
    }
    pos = at + mark.size();
    return true;
}

enum class HalfDay { None, Morning, Afternoon };

HalfDay skipHalfDay(std::string_view text, std::size_t& pos, const TimeMarkers& markers) {
    if (skipMark(text, pos, markers.am) || skipMark(text, pos, "AM")) {
        return HalfDay::Morning;
    }
    if (skipMark(text, pos, markers.pm) || skipMark(text, pos, "PM")) {
        return HalfDay::Afternoon;
    }
    return HalfDay::None;
}

} // namespace

#ifdef _WIN32
namespace {
// The user's texts, in the code page already.
std::string localeInfo(LCTYPE type) {
    char text[80] = {};
    return GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text) > 0 ? std::string(text)
                                                                            : std::string();
}
} // namespace

const TimeMarkers& localeTimeMarkers() {
    static const TimeMarkers markers{localeInfo(LOCALE_S1159), localeInfo(LOCALE_S2359)};
    return markers;
}
#else
namespace {
// A text of the locale as the program's code page holds it; empty when it cannot.
std::string localeText(const char* text) {
    const std::string_view utf8 = text == nullptr ? "" : text;
    if (!isValidUtf8(utf8)) {
        return {};
    }
    std::string converted = utf8ToWindows1252(utf8, '\0');
    return converted.find('\0') == std::string::npos ? converted : std::string();
}
} // namespace

const TimeMarkers& localeTimeMarkers() {
    static const TimeMarkers markers{localeText(nl_langinfo(AM_STR)),
                                     localeText(nl_langinfo(PM_STR))};
    return markers;
}
#endif

std::int32_t strToInt(std::string_view text) {
    std::size_t pos = 0;
    skipBlanks(text, pos);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos++] == '-';
    }
    if (pos == text.size()) {
        throwNotInteger(text);
    }
    if (text[pos] == '$' ||
        (text[pos] == '0' && pos + 1 < text.size() && asciiUpper(text[pos + 1]) == 'X')) {
        pos += text[pos] == '$' ? 1 : 2;
        if (pos == text.size()) {
            throwNotInteger(text);
        }
        std::uint32_t bits = 0;
        for (; pos < text.size(); ++pos) {
            const int digit = hexDigit(text[pos]);
            if (digit < 0 || bits > 0x0FFFFFFFu) {
                throwNotInteger(text);
            }
            bits = bits << 4 | static_cast<std::uint32_t>(digit);
        }
        // All 32 bits count, so "$FFFFFFFF" is -1, as on the platform.
        const auto value = static_cast<std::int32_t>(bits);
        return negative ? static_cast<std::int32_t>(0u - bits) : value;
    }
    // Gathered as a negative number, whose range reaches one further than the positive one.
    constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (!isDigit(text[pos])) {
            throwNotInteger(text);
        }
        value = value * 10 - (text[pos] - '0');
        if (value < kLowest) {
            throwNotInteger(text);
        }
    }
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<std::int32_t>::max()) {
            throwNotInteger(text);
        }
    }
    return static_cast<std::int32_t>(value);
}

namespace {

// The seconds of a time written "hh:mm:ss" or "hh:mm" in two-digit parts and nothing else, as
// traffic files write every time; -1 for any other text. Where no marker begins with a digit,
// strToTime's rules give such a time the same value, or refuse it too when it is out of range.
std::int32_t plainTime(std::string_view text) {
    const auto digits = [&text](std::size_t at) {
        return isDigit(text[at]) && isDigit(text[at + 1])
                   ? (text[at] - '0') * 10 + text[at + 1] - '0'
                   : 99;
    };
    if ((text.size() != 5 && text.size() != 8) || text[2] != ':' ||
        (text.size() == 8 && text[5] != ':')) {
        return -1;
    }
    const int hours = digits(0);
    const int minutes = digits(3);
    const int seconds = text.size() == 8 ? digits(6) : 0;
    if (hours > 23 || minutes > 59 || seconds > 59) {
        return -1;
    }
    return hours * 3600 + minutes * 60 + seconds;
}

} // namespace

std::int32_t strToTime(std::string_view text, const TimeMarkers& markers) {
    const auto startsWithDigit = [](std::string_view mark) {
        return !mark.empty() && isDigit(mark.front());
    };
    if (!startsWithDigit(markers.am) && !startsWithDigit(markers.pm)) {
        if (const std::int32_t seconds = plainTime(text); seconds >= 0) {
            return seconds;
        }
    }
    std::size_t pos = 0;
    HalfDay half = skipHalfDay(text, pos, markers);
    skipBlanks(text, pos);
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    if (!readTwoDigits(text, pos, hours) || pos >= text.size() || text[pos++] != ':' ||
        !readTwoDigits(text, pos, minutes)) {
        throwNotTime(text);
    }
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!readTwoDigits(text, pos, seconds)) {
            throwNotTime(text);
        }
    }
    if (half == HalfDay::None) {
        half = skipHalfDay(text, pos, markers);
    }
    skipBlanks(text, pos);
    if (pos != text.size() || hours > 23 || minutes > 59 || seconds > 59) {
        throwNotTime(text);
    }
    if (half != HalfDay::None) {
        if (hours == 0 || hours > 12) {
            throwNotTime(text);
        }
        hours = hours % 12 + (half == HalfDay::Afternoon ? 12 : 0);
    }
    return hours * 3600 + minutes * 60 + seconds;
}

TimeText timeToStr(std::int64_t seconds) {
    std::int64_t inDay = seconds % kSecondsPerDay;
    if (inDay < 0) {
        inDay += kSecondsPerDay;
    }
    const auto twoDigits = [](char* out, std::int64_t value) {
        out[0] = static_cast<char>('0' + value / 10);
        out[1] = static_cast<char>('0' + value % 10);
    };
    TimeText result;
    char* out = result.m_chars.data();
    twoDigits(out, inDay / 3600);
    out[2] = ':';
    twoDigits(out + 3, inDay / 60 % 60);
    out[5] = ':';
    twoDigits(out + 6, inDay % 60);
    return result;
}

} // namespace quillby
