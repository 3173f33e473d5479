/*
 * Reads the period and time fields of a flight plan line into Period and LegTimeField values, or
 * an error text when a field does not fit. Hours are read with the classic import's strToInt and
 * times with strToTime, catching ConversionError, so what that import accepts is accepted here.
 * The local helpers add the week forms and explain why a time failed.
 */
#include "traffic/LegFields.h"

#include "import/Conversion.h"
#include "import/ConversionError.h"
#include "text/AsciiCase.h"
#include "text/Blanks.h"
#include "traffic/Diagnostic.h"

#include <algorithm>
#include <optional>

namespace quillby::traffic {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number of one or two digits, all of `text`.
int smallNumber(std::string_view text) {
    // Gives -1 for anything other than one or two digits; callers test for a negative value.
    if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), isDigit)) {
        return -1;
    }
    return text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
}

// Why "hh:mm[:ss]" of one- or two-digit numbers is no time of day: the number out of range.
// Nothing for a text of another form, or a time that is one.
std::optional<std::string> outOfRange(std::string_view text) {
    constexpr std::string_view kNames[] = {"hour", "minute", "second"};
    constexpr int kMost[] = {23, 59, 59};
    int values[3] = {0, 0, 0};
    std::size_t count = 0;
    for (;;) {
        const std::size_t colon = text.find(':');
        // The part is stored and then tested; a fourth part or a bad one means the text is of
        // another form, and nothing is returned.
        if (count == 3 || (values[count] = smallNumber(text.substr(0, colon))) < 0) {
            return std::nullopt;
        }
        ++count;
        if (colon == std::string_view::npos) {
            break;
        }
        text.remove_prefix(colon + 1);
    }
    if (count < 2) {
        return std::nullopt;
    }
    // The first part out of range is named: "24:70" gives "hour 24 is out of range (0 to 23)".
    for (std::size_t i = 0; i < count; ++i) {
        if (values[i] > kMost[i]) {
            return std::string(kNames[i]) + " " + std::to_string(values[i]) +
                   " is out of range (0 to " + std::to_string(kMost[i]) + ")";
        }
    }
    return std::nullopt;
}

std::string notAPeriod(std::string_view field) {
    return quotedField(field) + " is not a repeat period (1HR to 24HR, WEEK or nWEEKS)";
}

} // namespace

std::variant<Period, std::string> readPeriod(std::string_view field) {
    const std::string_view text = trimBlanks(field);
    if (text.size() >= 4) {
        // "WEEK", "2WEEK", "2WEEKS"
        std::string_view head = text;
        // One trailing s is dropped before WEEK is looked for. "WEEKS" alone fails because a
        // plural needs a count, while "2WEEKS" gives 2 weeks.
        if (head.back() == 's' || head.back() == 'S') {
            head.remove_suffix(1);
        }
        if (head.size() >= 4 && equalsIgnoringAsciiCase(head.substr(head.size() - 4), "WEEK")) {
            const std::string_view count = head.substr(0, head.size() - 4);
            // "0WEEK" gives 0 and fails the weeks < 1 test.
            const int weeks = count.empty() ? 1 : smallNumber(count);
            if (weeks < 1 || (count.empty() && head.size() != text.size())) {
                return notAPeriod(field);
            }
            return Period{.hours = 0, .weeks = weeks};
        }
    }
    // The classic import's rule: the field without its last two characters is the number.
    const std::string_view number = text.substr(0, std::max<std::size_t>(text.size(), 2) - 2);
    try {
        return Period{.hours = strToInt(number), .weeks = 0};
    } catch (const ConversionError&) {
        return notAPeriod(field);
    }
}

std::variant<LegTimeField, std::string> readLegTimeField(std::string_view field, bool weekly,
                                                         bool arrival) {
    LegTimeField result;
    std::string_view text = trimBlanks(field);
    // The marks are looked for only on an arrival; on a departure they stay in the text and fail
    // the time form.
    if (arrival && !text.empty() && text.front() == '@') {
        result.fixed = true;
        text.remove_prefix(1);
    } else if (arrival && startsWithIgnoringAsciiCase(text, "TNG")) {
        result.touchAndGo = true;
        // Blanks after the mark are allowed: "TNG 10:30".
        text = trimBlanks(text.substr(3));
    }
    const auto formError = [&] {
        return quotedField(field) + (weekly ? " is not a weekly time (d/hh:mm or w/d/hh:mm)"
                                            : " is not a time of day (hh:mm)");
    };
    if (weekly) {
        const std::size_t slash = text.find('/');
        if (slash == std::string_view::npos) {
            return formError();
        }
        std::string_view first = text.substr(0, slash);
        text.remove_prefix(slash + 1);
        // A second slash means the first part was the week: "1/3/08:00" is week 1, day 3.
        if (const std::size_t second = text.find('/'); second != std::string_view::npos) {
            result.week = smallNumber(first);
            if (result.week < 0) {
                return formError();
            }
            first = text.substr(0, second);
            text.remove_prefix(second + 1);
        }
        // A single digit 7 to 9 gets the range message; other shapes get the form message.
        if (first.size() == 1 && isDigit(first[0]) && first[0] > '6') {
            return quotedField(field) + ": weekday " + std::string(first) +
                   " is out of range (0 to 6)";
        }
        if (first.size() != 1 || first[0] < '0' || first[0] > '6') {
            return formError();
        }
        result.day = first[0] - '0';
    } else if (text.find('/') != std::string_view::npos) {
        return formError();
    }
    try {
        result.seconds = strToTime(text);
    } catch (const ConversionError&) {
        // Tells "25:00", out of range, from "ab", of no time form.
        if (const auto why = outOfRange(trimBlanks(text))) {
            return quotedField(field) + ": " + *why;
        }
        return formError();
    }
    return result;
}

} // namespace quillby::traffic
