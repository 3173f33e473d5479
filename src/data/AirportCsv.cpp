/*
 * Parses the airport list CSV into the airport table, one physical line at a time. It stops at the
 * first bad line with an Error that names the file and the line number. lineOfCode remembers where
 * each code first appeared, so a duplicate can be reported with both lines. A list that yields no
 * rows is also an error.
 */
#include "data/AirportCsv.h"

#include "data/Schemas.h"
#include "platform/Error.h"
#include "text/AsciiCase.h"
#include "text/ByteOrderMark.h"
#include "text/CsvLine.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quillby {

namespace {

// Only capitals A-Z and digits are accepted, so a lower-case code is rejected.
bool isAirportCode(std::string_view code) {
    if (code.size() != airportTable::kIcaoCodeSize) {
        return false;
    }
    for (const char c : code) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

bool isHeader(const std::vector<std::string>& fields) {
    return fields.size() == 2 && equalsIgnoringAsciiCase(fields[0], "icao") &&
           equalsIgnoringAsciiCase(fields[1], "name");
}

} // namespace

Table airportTableFromCsv(std::string_view text, std::string_view fileName) {
    using namespace airportTable;
    // The byte order mark is removed first, or it would stick to the first field and keep the
    // header from matching.
    text = withoutByteOrderMark(text);
    Table table = makeAirportTable();
    const std::size_t codeField = table.fieldIndex(kIcaoCode);
    const std::size_t nameField = table.fieldIndex(kDescription);
    std::unordered_map<std::string, std::size_t> lineOfCode;

    // Every physical line is counted, blank ones included, so messages point at the real line.
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        // When the text ends in "\n", pos reaches text.size() and the loop stops, so no empty last
        // line is made.
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto fail = [&](const std::string& what) {
            return Error(csvLineMessage(fileName, lineNumber, what));
        };
        // Lines of spaces or tabs are skipped but still counted.
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        if (!isValidUtf8(line)) {
            throw fail("the line is not UTF-8 text");
        }
        std::vector<std::string> fields;
        try {
            fields = splitCsvLine(line);
        } catch (const CsvLineError& e) {
            throw fail(e.message());
        }
        if (lineNumber == 1 && isHeader(fields)) {
            continue;
        }
        if (fields.size() != 2) {
            throw fail("expected 2 fields (code,name), found " + std::to_string(fields.size()));
        }
        const std::string& code = fields[0];
        if (!isAirportCode(code)) {
            throw fail("'" + code + "' is not an airport code (four capital letters or digits)");
        }
        const auto [first, added] = lineOfCode.emplace(code, lineNumber);
        if (!added) {
            throw fail("'" + code + "' is listed twice (first on line " +
                       std::to_string(first->second) + ")");
        }
        // The limits below apply to the converted bytes. A name made only of spaces counts as
        // empty.
        const std::string name = utf8ToWindows1252Nearest(fields[1]);
        if (name.find_first_not_of(' ') == std::string::npos) {
            throw fail("the airport '" + code + "' has no name");
        }
        if (name.size() > kDescriptionSize) {
            throw fail("the name of '" + code + "' is longer than " +
                       std::to_string(kDescriptionSize) + " characters");
        }
        const RowIndex row = table.appendRow();
        table.setValue(row, codeField, code);
        table.setValue(row, nameField, name);
    }
    // A file holding only a header and blank lines ends here.
    if (table.rowCount() == 0) {
        std::string message = "'";
        message += fileName;
        message += "' lists no airport";
        throw Error(message);
    }
    return table;
}

} // namespace quillby
