/*
 * Prints a TableSelection as an aligned text table, as CSV or as JSON. printTable takes the
 * selection's titles, or the field names when it has none, and hands the selection to one of three
 * printers. Every printer writes through a Writer, which gathers the output and passes it on in
 * pieces of about 64 KiB; printTable flushes it once at the end. Cell texts are Windows-1252 and
 * are turned into UTF-8 cell by cell.
 */
#include "data/TableOutput.h"

#include "text/Windows1252.h"

#include <algorithm>
#include <numeric>

namespace quillby {

namespace {

// The Writer passes its buffer on once it reaches 65536 bytes, so every piece but the last is at
// least this long.
constexpr std::size_t kFlushSize = 1 << 16;
constexpr std::size_t kTextColumnLimit = 48;

// Buffers output and hands it on in large pieces. Its user flushes it at the end: the output
// may fail (a full disk), and a destructor must not throw.
class Writer {
public:
    explicit Writer(const std::function<void(std::string_view)>& out) : m_out(out) {}
    Writer& operator<<(std::string_view s) {
        m_buffer += s;
        if (m_buffer.size() >= kFlushSize) {
            flush();
        }
        return *this;
    }
    // A single character does not trigger a flush; the next string appended, or the final flush,
    // passes it on.
    Writer& operator<<(char c) {
        m_buffer += c;
        return *this;
    }
    void flush() {
        if (!m_buffer.empty()) {
            m_out(m_buffer);
            m_buffer.clear();
        }
    }

private:
    // A reference: the function must outlive the Writer, which printTable's own parameter does.
    const std::function<void(std::string_view)>& m_out;
    std::string m_buffer;
};

// Quotes a field only when it holds a comma, a quote, CR or LF, doubling each inner quote: a"b
// becomes "a""b".
std::string csvField(std::string_view text) {
    const std::string utf8 = windows1252ToUtf8(text);
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) {
        return utf8;
    }
    std::string quoted = "\"";
    for (const char c : utf8) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

// Bytes of 0x80 and above, which come from the UTF-8 conversion, pass through unchanged, so the
// JSON text holds UTF-8 rather than escapes.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : windows1252ToUtf8(text)) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

// The text of a cell as one line of at most kTextColumnLimit characters, in characters shown.
std::u32string shownText(std::string_view text) {
    std::u32string out;
    for (const char c : text) {
        const char32_t cp = windows1252ToCodePoint(static_cast<unsigned char>(c));
        // Control characters become blanks, so a cell with a line break still prints on one line.
        out += cp < 0x20 ? U' ' : cp;
    }
    // A text longer than the limit keeps 47 characters plus an ellipsis, so a 50-character name
    // shows as 48 characters.
    if (out.size() > kTextColumnLimit) {
        out.resize(kTextColumnLimit - 1);
        out += U'\u2026';
    }
    return out;
}

void appendPadded(std::string& line, const std::u32string& text, std::size_t width) {
    for (const char32_t cp : text) {
        appendUtf8(line, cp);
    }
    // Padding counts code points, not bytes, so a letter that takes two UTF-8 bytes still fills
    // one column.
    line.append(width > text.size() ? width - text.size() : 0, ' ');
}

void printText(const TableSelection& s, const std::vector<std::string>& titles, Writer& w) {
    const std::size_t columns = s.fields.size();
    std::vector<std::size_t> width(columns);
    for (std::size_t c = 0; c < columns; ++c) {
        // A column is as wide as the widest of its title and every selected row's shown text. This
        // first pass goes over all rows, so each cell is converted twice.
        width[c] = shownText(titles[c]).size();
        for (const RowIndex row : s.rows) {
            width[c] = std::max(width[c], shownText(s.table.text(row, s.fields[c])).size());
        }
    }
    // Lines carry no trailing blanks, whatever the last columns hold.
    const auto line = [&](const auto& cellText) {
        std::string text;
        for (std::size_t c = 0; c < columns; ++c) {
            if (c > 0) {
                text += "  ";
            }
            appendPadded(text, shownText(cellText(c)), width[c]);
        }
        // find_last_not_of gives npos for an all-blank line, and npos + 1 wraps to 0, so a row of
        // empty cells prints as an empty line.
        text.erase(text.find_last_not_of(' ') + 1);
        w << text << '\n';
    };
    line([&](std::size_t c) -> std::string_view { return titles[c]; });
    // A rule of dashes under the titles, each as wide as its column and separated by two blanks,
    // as the cells are.
    for (std::size_t c = 0; c < columns; ++c) {
        if (c > 0) {
            w << "  ";
        }
        w << std::string(width[c], '-');
    }
    w << '\n';
    for (const RowIndex row : s.rows) {
        line([&](std::size_t c) { return s.table.text(row, s.fields[c]); });
    }
}

void printCsv(const TableSelection& s, const std::vector<std::string>& titles, Writer& w) {
    for (std::size_t c = 0; c < s.fields.size(); ++c) {
        w << (c > 0 ? "," : "") << csvField(titles[c]);
    }
    w << '\n';
    for (const RowIndex row : s.rows) {
        for (std::size_t c = 0; c < s.fields.size(); ++c) {
            w << (c > 0 ? "," : "") << csvField(s.table.text(row, s.fields[c]));
        }
        w << '\n';
    }
}

// A whole number as JSON writes one: digits without a leading zero, perhaps after a minus.
bool isJsonInteger(std::string_view text) {
    // "-0" and "5" pass; "007", "-" and "" do not.
    const std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    return !digits.empty() && (digits[0] != '0' || digits.size() == 1) &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void printJson(const TableSelection& s, const std::vector<std::string>& titles, JsonCells cells,
               Writer& w) {
    w << "{\"fields\": [";
    for (std::size_t c = 0; c < s.fields.size(); ++c) {
        const FieldDef& def = s.table.fields()[s.fields[c]];
        w << (c > 0 ? ", " : "") << "{\"name\": " << jsonString(titles[c]) << ", \"type\": \""
          << fieldTypeName(def.type) << "\", \"size\": " << std::to_string(def.size) << "}";
    }
    w << "],\n \"rows\": [";
    bool firstRow = true;
    for (const RowIndex row : s.rows) {
        w << (firstRow ? "\n  [" : ",\n  [");
        firstRow = false;
        for (std::size_t c = 0; c < s.fields.size(); ++c) {
            w << (c > 0 ? ", " : "");
            // A cell with no value has no optional value and prints as null.
            if (const auto v = s.table.value(row, s.fields[c])) {
                // A cell becomes a bare number only in IntegersAsNumbers mode, in an Integer
                // field, and when its text is a JSON integer. "042" in an Integer field still
                // prints as the string "042".
                const bool number = cells == JsonCells::IntegersAsNumbers &&
                                    s.table.fields()[s.fields[c]].type == FieldType::Integer &&
                                    isJsonInteger(*v);
                w << (number ? std::string(*v) : jsonString(*v));
            } else {
                w << "null";
            }
        }
        w << ']';
    }
    w << "]}\n";
}

} // namespace

std::optional<OutputFormat> parseOutputFormat(std::string_view name) {
    if (name == "text")
        return OutputFormat::Text;
    if (name == "csv")
        return OutputFormat::Csv;
    if (name == "json")
        return OutputFormat::Json;
    return std::nullopt;
}

TableSelection TableSelection::whole(const Table& table) {
    // Every row in table order and every field in field order. Titles are left empty, so the field
    // names are used.
    TableSelection s{table,
                     std::vector<RowIndex>(table.rowCount()),
                     std::vector<std::size_t>(table.fieldCount()),
                     {}};
    std::iota(s.rows.begin(), s.rows.end(), RowIndex{0});
    std::iota(s.fields.begin(), s.fields.end(), std::size_t{0});
    return s;
}

void printTable(const TableSelection& selection, OutputFormat format,
                const std::function<void(std::string_view)>& out, JsonCells cells) {
    std::vector<std::string> titles = selection.titles;
    if (titles.empty()) {
        for (const std::size_t f : selection.fields) {
            titles.push_back(selection.table.fields()[f].name);
        }
    }
    Writer w(out);
    switch (format) {
    case OutputFormat::Text:
        printText(selection, titles, w);
        break;
    case OutputFormat::Csv:
        printCsv(selection, titles, w);
        break;
    case OutputFormat::Json:
        printJson(selection, titles, cells, w);
        break;
    }
    // If `out` throws here or during an earlier flush, the exception leaves printTable with the
    // output cut short.
    w.flush();
}

} // namespace quillby
