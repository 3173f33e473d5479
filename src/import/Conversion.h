#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillby {

// The text conversions the importers rely on: whole numbers, and times of day to the second.
// A text that cannot be read raises a ConversionError worded as Windows words it.

// A whole number as the platform reads one: optional leading blanks (spaces), an optional sign,
// then decimal digits, or hexadecimal digits after "$" or "0x" ("$18" and "0X18" are 24), and
// nothing else. Decimal numbers must lie within the range of a 32-bit integer; hexadecimal ones
// may use all 32 bits, so "$FFFFFFFF" is -1 ("24", " -5" and "-$10" are read; "We", "", "24 ",
// "$", "2147483648" and "$100000000" are not).
// Error: "'We' is not a valid integer value".
std::int32_t strToInt(std::string_view text);

// The texts that mark a time of the morning or the afternoon ("AM", "PM"), Windows-1252. An
// empty text marks nothing.
struct TimeMarkers {
    std::string am;
    std::string pm;
};

// The user's locale's texts (LC_TIME, as set by setlocale), read once on first use. Texts the
// code page cannot hold are left empty: no line of a Windows-1252 file can hold them either.
const TimeMarkers& localeTimeMarkers();

// A time of day as seconds since midnight: hours, ":", minutes, and optionally ":" and seconds,
// each of one or two digits (minutes and seconds 0 to 59), with blanks allowed before and after
// the whole, as the platform allows them. A time on the 24-hour clock has hours 0 to 23. A
// morning or afternoon text, the locale's or "AM"/"PM" in any case of its letters, may stand
// before or after the time, with or without blanks between; its hours run from 1 to 12, where
// "12:30 AM" is 00:30 and "12:30 PM" is 12:30. Not read: an hour without minutes, a third
// separator, fractions of a second, "24:00", two marks.
// Error: "'2x:00:00' is not a valid time".
std::int32_t strToTime(std::string_view text, const TimeMarkers& markers);
inline std::int32_t strToTime(std::string_view text) {
    return strToTime(text, localeTimeMarkers());
}

// A time of day written as hh:mm:ss (eight characters) in a fixed buffer, so that the many times
// an import computes cost no heap allocation.
class TimeText {
public:
    std::string_view view() const { return {m_chars.data(), m_chars.size()}; }
    operator std::string_view() const { return view(); }
    friend bool operator==(const TimeText& a, std::string_view b) { return a.view() == b; }

private:
    friend TimeText timeToStr(std::int64_t seconds);
    std::array<char, 8> m_chars{};
};

// Writes a time as hh:mm:ss, reduced to a time of day first: any number of seconds, negative ones
// included, counts from midnight modulo 24 hours (-3600 is 23:00:00).
TimeText timeToStr(std::int64_t seconds);

} // namespace quillby
