/*
 * Reads the XML form of a client-dataset data packet into a Table, giving each value the same text
 * as the binary reader through the cds formatters. read() walks the tags with a stack of open
 * element names: FIELD tags under FIELDS add columns, PARAMS under METADATA collects the change
 * log, and ROW tags under ROWDATA append rows and record each row's RowState in m_status. A row
 * attribute is matched only against fields already added, so fields must come before rows. When a
 * row is hidden or a change log exists, the rows that cds::visibleRows picks are copied into a
 * fresh table.
 */
#include "data/CdsXmlReader.h"

#include "data/CdsChangeLog.h"
#include "data/CdsFormat.h"
#include "data/CdsValueText.h"
#include "data/XmlScanner.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "text/AsciiCase.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace quillby {

namespace {

// One field of the packet: how its values read.
struct XmlField {
    // The raw fieldtype attribute. valueText looks at it again to round "r4" values to single
    // precision.
    std::string fieldType;
    bool plainText = true; // bin.hex memos are text; other bin.hex values are base64
};

// A row may name its values in any order and leave any out, so the memory its rows take
// is not bound to the bytes they take in the file, as in the binary form. A packet may hold as
// many cells (rows times fields) as a binary file of its size could hold, 4 a byte, and any
// packet at least this many.
constexpr std::uint64_t kCellsOfAnyPacket = std::uint64_t{1} << 22;

// Built for one document and used for a single read() call, which consumes the scanner and moves
// the table out.
class XmlPacketReader {
public:
    // The limit grows with the file: a 10,000,000-byte file allows 40,000,000 cells, while any
    // file under 1,048,576 bytes gets the fixed floor of 4,194,304.
    XmlPacketReader(std::string_view bytes, std::string_view name)
        : m_quoted("'" + std::string(name) + "'"), m_scanner(bytes, m_quoted),
          m_bytes(bytes.size()),
          m_cellLimit(std::max<std::uint64_t>(kCellsOfAnyPacket, std::uint64_t{4} * bytes.size())) {
    }

    Table read();

private:
    void addField(const XmlTag& tag);
    void readParams(const XmlTag& tag);
    void addRow(const XmlTag& tag);
    std::string valueText(std::size_t field, const std::string& text, std::size_t position) const;
    void checkCells(std::uint64_t rows, std::uint64_t fields) const;

    // Declared before m_scanner, since members are built in this order and the scanner is handed
    // this text for its messages.
    std::string m_quoted;
    XmlScanner m_scanner;
    std::uint64_t m_bytes;
    std::uint64_t m_cellLimit;
    Table m_table;
    std::vector<XmlField> m_fields;
    // The field whose values a ROW attribute of this name holds: the first field of the name.
    // An ordered map, whose look-ups stay short whatever names a file chooses.
    std::map<std::string, std::size_t, std::less<>> m_fieldOfAttribute;
    // One RowState byte per appended row, in row order. It is 0 when the ROW has no RowState, and
    // it feeds cds::visibleRows together with m_changeLog.
    std::vector<std::uint8_t> m_status;
    // The CHANGE_LOG numbers in file order, whose count is kept a multiple of three.
    std::vector<std::uint32_t> m_changeLog;
};

// The first attribute of exactly this name, compared case-sensitively, or null when the tag has
// none.
const XmlAttribute* findAttribute(const XmlTag& tag, std::string_view name) {
    for (const XmlAttribute& a : tag.attributes) {
        if (a.name == name) {
            return &a;
        }
    }
    return nullptr;
}

// The width the binary form gives a value of a fixed-size type, so that both forms agree.
std::uint64_t byteWidthOf(std::string_view fieldType) {
    // Widths in bytes of the types whose binary width is fixed. Any other type gives 0.
    static constexpr std::pair<std::string_view, std::uint64_t> kWidths[] = {
        {"i1", 1},   {"ui1", 1},     {"i2", 2},   {"ui2", 2},  {"i4", 4},
        {"ui4", 4},  {"i8", 8},      {"ui8", 8},  {"r4", 4},   {"r8", 8},
        {"r10", 10}, {"boolean", 2}, {"date", 4}, {"time", 4}, {"dateTime", 8}};
    for (const auto& [name, width] : kWidths) {
        if (name == fieldType) {
            return width;
        }
    }
    return 0;
}

FieldType fieldTypeOf(std::string_view fieldType, bool memo) {
    if (fieldType == "string")
        return FieldType::String;
    if (fieldType == "string.uni")
        return FieldType::WideString;
    if (fieldType == "boolean")
        return FieldType::Boolean;
    if (fieldType == "date")
        return FieldType::Date;
    if (fieldType == "time")
        return FieldType::Time;
    if (fieldType == "dateTime")
        return FieldType::DateTime;
    if (fieldType == "bin.hex")
        return memo ? FieldType::Memo : FieldType::Blob;
    if (fieldType == "r4" || fieldType == "r8" || fieldType == "r10")
        return FieldType::Float;
    // Any type of two or more characters that starts with "i" or "ui", such as "i4" or "ui8",
    // reads as an integer.
    if (fieldType.size() >= 2 && (fieldType[0] == 'i' || fieldType.substr(0, 2) == "ui"))
        return FieldType::Integer;
    return FieldType::Other;
}

void XmlPacketReader::addField(const XmlTag& tag) {
    const XmlAttribute* attrName = findAttribute(tag, "attrname");
    const XmlAttribute* fieldName = findAttribute(tag, "fieldname");
    const XmlAttribute* fieldType = findAttribute(tag, "fieldtype");
    // Only attrname and fieldtype are required. fieldname, when present, replaces attrname as the
    // shown name.
    if (attrName == nullptr || fieldType == nullptr) {
        m_scanner.fail(tag.position, "a field has no name or no type");
    }
    XmlField field;
    field.fieldType = m_scanner.value(fieldType->rawValue, tag.position);
    if (field.fieldType == "nested") {
        throw Error(m_quoted + " holds the nested field '" + std::string(attrName->rawValue) +
                    "', which this program cannot read");
    }
    // The new column is counted before it is added, so a file that declares fields after thousands
    // of rows is measured against the limit too.
    checkCells(m_table.rowCount(), m_fields.size() + 1);
    std::string subtype;
    if (const XmlAttribute* a = findAttribute(tag, "SUBTYPE")) {
        subtype = m_scanner.value(a->rawValue, tag.position);
    }
    const bool memo = cds::isMemoSubtype(subtype);
    // Only non-memo bin.hex values are base64.
    field.plainText = field.fieldType != "bin.hex" || memo;

    FieldDef def;
    def.name = m_scanner.value(fieldName != nullptr ? fieldName->rawValue : attrName->rawValue,
                               tag.position);
    def.type = fieldTypeOf(field.fieldType, memo);
    std::uint64_t width = 0;
    if (const XmlAttribute* a = findAttribute(tag, "WIDTH")) {
        // The raw attribute is parsed directly, with no entity decoding. Text that is not a number
        // leaves the width at 0.
        std::from_chars(a->rawValue.data(), a->rawValue.data() + a->rawValue.size(), width);
    }
    if (def.type == FieldType::WideString) {
        // A string.uni WIDTH counts bytes, so the size is halved: a WIDTH of 40 becomes 20.
        width /= 2;
    }
    // A string with no usable WIDTH gets 0xFFFF. Other types fall back to their fixed binary
    // width, which is 0 for types the table lacks.
    if ((def.type == FieldType::String || def.type == FieldType::WideString) && width == 0) {
        width = 0xFFFF;
    }
    if (width == 0) {
        width = byteWidthOf(field.fieldType);
    }
    def.size = static_cast<std::uint32_t>(std::min<std::uint64_t>(width, 0xFFFFFFFFu));
    // Keyed by the raw attrname, the form ROW attributes use. try_emplace leaves an earlier field
    // of the same name in place.
    m_fieldOfAttribute.try_emplace(std::string(attrName->rawValue), m_fields.size());
    m_table.addField(std::move(def));
    m_fields.push_back(std::move(field));
}

void XmlPacketReader::checkCells(std::uint64_t rows, std::uint64_t fields) const {
    // For example, 1,000 rows of 5,000 fields are 5,000,000 cells, which is too many for a file of
    // 1,000,000 bytes.
    if (rows * fields > m_cellLimit) {
        throw Error(m_quoted + " holds more rows and fields than its size allows: " +
                    std::to_string(rows) + " rows of " + std::to_string(fields) + " fields in " +
                    std::to_string(m_bytes) + " bytes");
    }
}

void XmlPacketReader::readParams(const XmlTag& tag) {
    if (const XmlAttribute* log = findAttribute(tag, "CHANGE_LOG")) {
        const std::string text = m_scanner.value(log->rawValue, tag.position);
        const char* p = text.data();
        const char* end = p + text.size();
        // Numbers are separated only by spaces. Any other separator, or a number beyond 32 bits,
        // stops from_chars with an error and fails the read.
        while (p < end) {
            while (p < end && *p == ' ') {
                ++p;
            }
            if (p == end) {
                break;
            }
            std::uint32_t v = 0;
            const auto result = std::from_chars(p, end, v);
            if (result.ec != std::errc()) {
                m_scanner.fail(tag.position, "its change log is not a list of numbers");
            }
            m_changeLog.push_back(v);
            p = result.ptr;
        }
        // For example, "1 0 4 2 1 8" gives two triples, while five numbers fail.
        if (m_changeLog.size() % 3 != 0) {
            m_scanner.fail(tag.position, "its change log is not a list of number triples");
        }
    }
}

// Takes six bits per character and emits a byte whenever eight are ready, so leftover bits at the
// end are dropped. Padding, spaces and line breaks are skipped; any other character clears the
// output and sets ok to false. For example, "QQ==" gives 16, then 1040 with 12 bits pending, and
// emits (1040 >> 4) & 0xFF = 65, the byte 'A'.
std::string base64Decode(std::string_view text, bool& ok) {
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    ok = true;
    for (const char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=' || c == '\r' || c == '\n' || c == ' ')
            continue;
        else {
            ok = false;
            return {};
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

// Reads the digits text[from, from+count) as a number; nothing when they are not all digits.
std::optional<unsigned> digitsAt(std::string_view text, std::size_t from, std::size_t count) {
    if (from + count > text.size()) {
        return std::nullopt;
    }
    unsigned v = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        v = v * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return v;
}

// "HH:MM:SSmmm" to milliseconds.
std::optional<std::int64_t> clockOf(std::string_view text) {
    const auto h = digitsAt(text, 0, 2), m = digitsAt(text, 3, 2), s = digitsAt(text, 6, 2);
    // The digit checks run first, so the colons are read only once the text is known to hold eight
    // characters. Hours, minutes and seconds get no range check.
    if (!h || !m || !s || text[2] != ':' || text[5] != ':') {
        return std::nullopt;
    }
    // Up to three further digits are taken as milliseconds as written: "01:02:03250" gives
    // 3,723,250, and "01:02:035" gives 5 milliseconds.
    const auto ms =
        text.size() > 8 ? digitsAt(text, 8, text.size() - 8) : std::optional<unsigned>(0);
    if (!ms || text.size() > 11) {
        return std::nullopt;
    }
    return ((*h * 60 + *m) * 60 + *s) * std::int64_t{1000} + *ms;
}

std::optional<std::int64_t> dayOf(std::string_view text) {
    // Reads YYYYMMDD from the first eight characters. The callers check what follows them.
    const auto y = digitsAt(text, 0, 4), m = digitsAt(text, 4, 2), d = digitsAt(text, 6, 2);
    if (!y || !m || !d) {
        return std::nullopt;
    }
    // A day the month does not have (20230229, 20240431) is no date.
    const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(*y)},
                                           std::chrono::month{*m}, std::chrono::day{*d}};
    if (!date.ok()) {
        return std::nullopt;
    }
    return cds::dayNumberOf(static_cast<int>(*y), *m, *d);
}

std::string XmlPacketReader::valueText(std::size_t field, const std::string& text,
                                       std::size_t position) const {
    const XmlField& f = m_fields[field];
    const std::string& type = f.fieldType;
    // Every rejected value fails the read with the value and the field named in the message.
    const auto bad = [&]() -> std::string {
        m_scanner.fail(position, "'" + windows1252ForMessage(text) +
                                     "' is not a valid value of the field '" +
                                     windows1252ToUtf8(m_table.fields()[field].name) + "'");
    };
    switch (m_table.fields()[field].type) {
    case FieldType::Integer: {
        std::int64_t v = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        if (r.ec == std::errc() && r.ptr == text.data() + text.size()) {
            return cds::formatInteger(v);
        }
        // Reached only when the signed parse fails. This takes values above the signed range, such
        // as 18446744073709551615; any trailing characters still reject the value.
        std::uint64_t u = 0;
        const auto ru = std::from_chars(text.data(), text.data() + text.size(), u);
        if (ru.ec == std::errc() && ru.ptr == text.data() + text.size()) {
            return cds::formatUnsigned(u);
        }
        return bad();
    }
    case FieldType::Float: {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // The whole text must be consumed, and empty text is rejected even though strtod would
        // give 0.
        if (text.empty() || end != text.c_str() + text.size()) {
            return bad();
        }
        // An r4 value is rounded to float, as its four binary bytes would hold it, so "0.1" reads
        // as 0.10000000149011612.
        return cds::formatFloat(type == "r4" ? static_cast<double>(static_cast<float>(v)) : v);
    }
    case FieldType::Boolean:
        if (equalsIgnoringAsciiCase(text, "TRUE") || equalsIgnoringAsciiCase(text, "FALSE")) {
            return cds::formatBoolean(equalsIgnoringAsciiCase(text, "TRUE"));
        }
        return bad();
    case FieldType::Date:
        if (const auto day = dayOf(text); day && text.size() == 8) {
            return cds::formatDate(*day);
        }
        return bad();
    case FieldType::Time:
        if (const auto ms = clockOf(text)) {
            return cds::formatTime(*ms);
        }
        return bad();
    case FieldType::DateTime: {
        const auto day = dayOf(text);
        // Either YYYYMMDD alone, which means midnight, or YYYYMMDD, a 'T', and a time as clockOf
        // reads it.
        const auto ms =
            text.size() == 8
                ? std::optional<std::int64_t>(0)
                : (text.size() > 9 && text[8] == 'T' ? clockOf(text.substr(9)) : std::nullopt);
        if (!day || !ms) {
            return bad();
        }
        // Builds the same day-and-milliseconds number the binary form stores, which
        // formatTimestamp splits back into date and time.
        return cds::formatTimestamp(static_cast<double>(*day) * (kSecondsPerDay * 1000.0) +
                                    static_cast<double>(*ms));
    }
    case FieldType::Blob: {
        bool ok = true;
        const std::string bytes = base64Decode(text, ok);
        if (!ok) {
            return bad();
        }
        return cds::formatHex(bytes);
    }
    default:
        // String, wide string, memo and other types keep their decoded text unchanged.
        return text;
    }
}

void XmlPacketReader::addRow(const XmlTag& tag) {
    // The limit is checked before the row is appended, counting the new row.
    checkCells(m_table.rowCount() + 1, m_fields.size());
    const RowIndex row = m_table.appendRow();
    std::uint8_t status = 0;
    for (const XmlAttribute& a : tag.attributes) {
        if (a.name == "RowState") {
            unsigned v = 0;
            // A RowState that is not a number leaves 0. Larger numbers keep only their low byte.
            std::from_chars(a.rawValue.data(), a.rawValue.data() + a.rawValue.size(), v);
            status = static_cast<std::uint8_t>(v);
            continue;
        }
        // Attributes that name no declared field are ignored, so those cells stay without a value.
        if (const auto field = m_fieldOfAttribute.find(a.name); field != m_fieldOfAttribute.end()) {
            const std::size_t f = field->second;
            m_table.setValue(row, f,
                             valueText(f, m_scanner.value(a.rawValue, tag.position), tag.position));
        }
    }
    m_status.push_back(status);
}

Table XmlPacketReader::read() {
    std::vector<std::string_view> open; // element names from the root down
    bool sawPacket = false;
    while (const auto tag = m_scanner.next()) {
        if (tag->closing) {
            // Tags must nest properly, so a closing tag always matches the innermost open element.
            if (open.empty() || open.back() != tag->name) {
                m_scanner.fail(tag->position, "the closing tag </" + std::string(tag->name) +
                                                  "> matches no open one");
            }
            open.pop_back();
            continue;
        }
        const std::string_view parent = open.empty() ? std::string_view() : open.back();
        // Each top-level element must be DATAPACKET, including one that follows a closed packet.
        if (open.empty()) {
            if (tag->name != "DATAPACKET") {
                throw Error(m_quoted + " is not a table file");
            }
            sawPacket = true;
        } else if (tag->name == "FIELD" && parent == "FIELDS") {
            addField(*tag);
        } else if (tag->name == "PARAMS" && parent == "METADATA") {
            readParams(*tag);
        } else if (tag->name == "ROW" && parent == "ROWDATA") {
            addRow(*tag);
        }
        // Self-closing tags never enter the stack, so the parent checks above see only elements
        // that are still open.
        if (!tag->selfClosing) {
            open.push_back(tag->name);
        }
    }
    if (!sawPacket) {
        throw Error(m_quoted + " is not a table file");
    }
    if (!open.empty()) {
        m_scanner.fail(std::string_view::npos,
                       "it ends before </" + std::string(open.back()) + ">");
    }

    // With no change log and no hidden row, the table is returned as read, without a copy.
    const bool allShown = m_changeLog.empty() &&
                          std::all_of(m_status.begin(), m_status.end(),
                                      [](std::uint8_t s) { return (s & cds::kRowHidden) == 0; });
    if (allShown) {
        return std::move(m_table);
    }
    Table shown;
    for (const FieldDef& def : m_table.fields()) {
        shown.addField(def);
    }
    // Rows appear in the order visibleRows gives, and only cells that hold a value are copied.
    for (const std::size_t row : cds::visibleRows(m_status, m_changeLog, m_quoted)) {
        const RowIndex to = shown.appendRow();
        for (std::size_t f = 0; f < m_table.fieldCount(); ++f) {
            if (const auto v = m_table.value(static_cast<RowIndex>(row), f)) {
                shown.setValue(to, f, *v);
            }
        }
    }
    return shown;
}

} // namespace

Table readCdsXml(std::string_view bytes, std::string_view name) {
    return XmlPacketReader(bytes, name).read();
}

} // namespace quillby
