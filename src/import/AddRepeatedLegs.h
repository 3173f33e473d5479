#pragma once

#include "import/FlightTableWriter.h"

#include <string_view>

namespace quillby {

// How many times a day a daily leg of that period flies, its first occurrence included: 24 /
// period (integer quotient), and once for a period of 0, a negative one or one above 24.
int occurrencesPerDay(int period);

// A daily leg whose further occurrences AddRepeatedLegs writes: the values its first row
// received (whose times and weekdays the repeats do not take), how often it repeats, its time
// fields as the file gives them (GMT) and the zone offset the import moves them by.
struct RepeatedLeg {
    FlightLeg first{};
    int period = 0;                   // hours from one occurrence to the next
    std::string_view departureTime{}; // as the file gives it, GMT
    std::string_view arrivalTime{};
    int zoneOffset = 0; // hours, as the import's
};

// The further occurrences within the day of a daily leg that repeats every `leg.period` hours,
// appended right after the leg's first row. The import calls it for a daily line whose period is
// below 24. The occurrences lie k * period hours after the first for 1 <= k < 24 / period (integer
// quotient), each moved to local time once, written as hh:mm:ss (stored as hh:mm) and marked
// "0123456"; a rest of the day shorter than the period gets none. So period 8 adds two rows,
// periods 13 to 23 and negative periods add none.
//
// A period of 0 also adds none: a leg that repeats "every 0 hours" cannot be divided into the day,
// and the one sound reading is that it flies once, as the first row already records. No time is
// read when no row is added, so such a leg stores whatever its first row stored.
//
// A ConversionError when a row is to be added and a time field is not a time of day.
void AddRepeatedLegs(FlightTableWriter& table, const RepeatedLeg& leg);

} // namespace quillby
