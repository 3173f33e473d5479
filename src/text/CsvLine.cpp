/*
 * Splits one CSV line into fields, walks a text line by line, and words the message a reader gives
 * for a bad line. splitCsvLine scans the line once with a single index: a field that opens with a
 * quote runs to its closing quote, anything else runs to the next comma. CsvLines keeps the unread
 * rest of the text and a line count that includes skipped empty lines, so that csvLineMessage can
 * name the line a CsvLineError came from.
 */
#include "text/CsvLine.h"

#include <algorithm>

namespace quillby {

// An empty line gives one empty field, and a trailing comma gives a last empty field, because
// after stepping past the comma the loop runs once more with i at the end: "a,," gives "a", "" and
// "".
std::vector<std::string> splitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (true) {
        std::string field;
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (true) {
                if (i >= line.size()) {
                    throw CsvLineError("a quoted field is not closed");
                }
                if (line[i] == '"') {
                    // Two quotes in a row inside a quoted field stand for one quote; a lone quote
                    // closes the field.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (i < line.size() && line[i] != ',') {
                throw CsvLineError("text follows the closing quote of a field");
            }
        } else {
            // find gives npos when no comma follows, and min turns that into the end of the line.
            const std::size_t end = std::min(line.find(',', i), line.size());
            field.assign(line.substr(i, end - i));
            if (field.find('"') != std::string::npos) {
                throw CsvLineError("a quote stands inside a field that is not quoted");
            }
            i = end;
        }
        fields.push_back(std::move(field));
        if (i >= line.size()) {
            return fields;
        }
        ++i; // the comma
    }
}

std::optional<std::string_view> CsvLines::next() {
    while (!m_rest.empty()) {
        ++m_number;
        const std::size_t end = m_rest.find('\n');
        std::string_view line = m_rest.substr(0, end);
        // A last line without LF takes all the rest, which leaves m_rest empty and ends the loop.
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        // Dropping the CR makes CR LF ends give the same lines as LF ends.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            return line;
        }
    }
    return std::nullopt;
}

std::string csvLineMessage(std::string_view fileName, std::size_t number, std::string_view what) {
    std::string message = "'";
    message += fileName;
    message += "', line ";
    message += std::to_string(number);
    message += ": ";
    message += what;
    return message;
}

} // namespace quillby
