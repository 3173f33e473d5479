#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillby {

// What is wrong with one CSV line; a reader adds the file's name and the line's number.
class CsvLineError {
public:
    explicit CsvLineError(std::string message) : m_message(std::move(message)) {}
    const std::string& message() const { return m_message; }

private:
    std::string m_message;
};

// The fields of one line of the CSV tables Quillby's generators write: separated by commas,
// quoted as RFC 4180 quotes them ("Kai Tak, old", and doubled quotes inside quotes). A quoted
// field left open, text after a closing quote or a quote inside a field that is not quoted is a
// CsvLineError.
std::vector<std::string> splitCsvLine(std::string_view line);

// The lines of such a table one by one: LF or CR LF ends, numbered from 1, empty lines counted
// but skipped.
class CsvLines {
public:
    explicit CsvLines(std::string_view text) : m_rest(text) {}
    // The next line that is not empty; nothing at the end of the text.
    std::optional<std::string_view> next();
    // The number of the line `next` gave last.
    std::size_t number() const { return m_number; }

private:
    std::string_view m_rest;
    std::size_t m_number = 0;
};

// "'FILE', line N: WHAT", as the readers of the tables word what is wrong with a line.
std::string csvLineMessage(std::string_view fileName, std::size_t number, std::string_view what);

} // namespace quillby
