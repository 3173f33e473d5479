#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quillby::traffic {

// The repeat period of a flight plan line: a number of hours ("24Hr", "12HR", "1hr") or a number
// of weeks ("WEEK", "2WEEKS").
struct Period {
    int hours = 0; // for a daily line; 0 on a weekly one
    int weeks = 0; // 1 for WEEK, n for nWEEKS; 0 on a daily line
    bool weekly() const { return weeks > 0; }
};

// Reads a period field, blanks around it allowed. Weeks: "WEEK", "nWEEK" or "nWEEKS" in any
// case, n from 1 to 99. Hours: what the classic import reads, the field without its last two
// characters as a whole number ("24Hr", "8HR", and also "24xx"), so every line that import takes
// gives the same period here. Otherwise an error text naming the field.
std::variant<Period, std::string> readPeriod(std::string_view field);

// One time field of a leg: "hh:mm[:ss]" on a daily line; "d/hh:mm[:ss]" or "w/d/hh:mm[:ss]" on a
// weekly one; an arrival may begin with "@" (a time the author fixed) or "TNG" (a touch-and-go).
struct LegTimeField {
    std::int32_t seconds = 0; // time of day, seconds since midnight
    int day = -1;             // the weekday digit as written (0 to 6); -1 on a daily line
    int week = -1;            // the week as written ("w/"); -1 when the field has none
    bool fixed = false;       // "@"
    bool touchAndGo = false;  // "TNG"
};

// Reads a time field; `arrival` allows the "@" and "TNG" marks. An error text naming the field
// when it is not one of the forms above, or which of its numbers is out of range when it is of
// the form (hours 0 to 23, minutes and seconds 0 to 59, weekday 0 to 6, week 0 to 99).
std::variant<LegTimeField, std::string> readLegTimeField(std::string_view field, bool weekly,
                                                         bool arrival);

} // namespace quillby::traffic
