/*
 * Trims spaces and tabs from both ends of a view; the result shares the caller's characters.
 */
#include "traffic/TrafficText.h"

namespace quillby::traffic {

namespace {

bool isBlank(char c) {
    // CR, LF and other whitespace are kept.
    return c == ' ' || c == '\t';
}

} // namespace

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace quillby::traffic
