#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quillby {

// Cuts field n (counted from 1) out of a comma-separated line of the simulator's traffic files,
// or, with `rest` set, the line from field n to its end, commas included. Both importers read
// every field through it, so its odd forms are part of what the tables hold:
// - a field is returned as written, without its commas and without trimming;
// - the last field of a line comes cut to its first four characters, which drops anything after
//   the closing four-letter airport code;
// - a field number beyond the last field gives the last field again, cut to four characters;
// - n of 1 or less gives field 1 (or, with `rest`, the whole line).
// The result is a view into `line`.
std::string_view GetField(std::string_view line, int n, bool rest = false);

// Fields 1 to N of a line, field i as GetField(line, i) gives it, and the line from field N + 1
// on as GetField(line, N + 1, true) gives it.
template <std::size_t N> struct LeadingFields {
    std::array<std::string_view, N> fields{};
    std::string_view rest;
    std::size_t commas = 0; // the commas passed on the way, at most N
};

// The fields found in one walk along the line: the flight plan import reads most fields of every
// leg, and a walk from the start of the leg for each field passed its first commas again and again.
template <std::size_t N> LeadingFields<N> GetFields(std::string_view line) {
    LeadingFields<N> result;
    std::size_t start = 0; // of field i; it stays on the last field once no comma follows
    for (std::size_t i = 0; i < N; ++i) {
        // Fields are short: a plain loop finds their end sooner than a call to a library search.
        std::size_t end = start;
        while (end < line.size() && line[end] != ',') {
            ++end;
        }
        if (end == line.size()) {
            // The last field, and every field after it, cut to four characters.
            for (; i < N; ++i) {
                result.fields[i] = line.substr(start, 4);
            }
            break;
        }
        result.fields[i] = line.substr(start, end - start);
        start = end + 1;
        ++result.commas;
    }
    result.rest = line.substr(start);
    return result;
}

} // namespace quillby
