#include "data/CdsWriter.h"

#include "data/CdsFormat.h"
#include "platform/Error.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

namespace quillby {

namespace {

using namespace cds;

constexpr std::size_t kChunk = 1 << 20;
// Values up to this length are copied into a row with one move of this many bytes: a copy of a
// varying length is a call. The bytes past the value are overwritten by the next one.
constexpr std::size_t kCopyWidth = 16;
constexpr char kNoStates[kCopyWidth] = {};

// The values of one column as written: each distinct value's length and bytes, by its id.
struct EncodedValues {
    std::string bytes;
    std::vector<std::size_t> ends; // id i spans ends[i] .. ends[i + 1]
    std::size_t longest = 0;
};

EncodedValues encodeValues(const ValuePool& pool, unsigned prefixWidth);

class PacketWriter {
public:
    PacketWriter(std::span<const Table> parts, const ByteSink& sink)
        : m_parts(parts), m_table(parts.front()), m_sink(sink) {
        m_out.reserve(4096);
    }

    void write();
    // The header and metadata for `rows` rows; the widths of the length prefixes of the fields'
    // values.
    std::vector<unsigned> writeHeader(std::size_t rows);
    void writeRows(const Table& part, const std::vector<unsigned>& prefixWidth);

private:
    void u8(unsigned v) { m_out += static_cast<char>(v & 0xFF); }
    void u16(unsigned v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void name(std::string_view text, const char* what) {
        if (text.size() > 255) {
            throw Error(std::string("The ") + what + " name '" + std::string(text.substr(0, 40)) +
                        "...' is too long for a table file");
        }
        u8(static_cast<unsigned>(text.size()));
        m_out += text;
    }

    std::string indexDefsText() const;

    std::span<const Table> m_parts; // the rows, a part after the other
    const Table& m_table;           // the first part, whose fields and indexes the file gets
    const ByteSink& m_sink;
    std::string m_out;
};

// The WIDTH a field is written with: its size for text fields, else the longest value it holds.
std::uint32_t widthOf(std::span<const Table> parts, std::size_t field) {
    const FieldDef& def = parts.front().fields()[field];
    if (def.cutsValues()) {
        return std::max<std::uint32_t>(def.size, 1);
    }
    std::size_t longest = 1;
    for (const Table& part : parts) {
        const ValuePool& pool = part.pool(field);
        for (ValuePool::Id id = 1; id < pool.idCount(); ++id) {
            longest = std::max(longest, pool.text(id).size());
        }
    }
    return static_cast<std::uint32_t>(longest);
}

// A value's length takes one byte in a field narrower than 255, else two.
unsigned prefixWidthOf(std::uint32_t width) {
    return width < 255 ? 1 : 2;
}

std::string PacketWriter::indexDefsText() const {
    std::string text;
    for (const IndexDef& index : m_table.indexes()) {
        const auto bad = [](const std::string& s) {
            return s.find_first_of("\t\n") != std::string::npos;
        };
        if (bad(index.name) || bad(index.fields)) {
            throw Error("The index name '" + index.name + "' cannot be kept in a table file");
        }
        text += index.name + "\t" + index.fields + "\n";
    }
    return text;
}

void PacketWriter::write() {
    std::size_t rows = 0;
    for (const Table& part : m_parts) {
        if (!std::ranges::equal(part.fields(), m_table.fields())) {
            throw Error("The parts of a table to write have different fields");
        }
        rows += part.rowCount();
    }
    const std::vector<unsigned> prefixWidth = writeHeader(rows);
    for (const Table& part : m_parts) {
        writeRows(part, prefixWidth);
    }
}

std::vector<unsigned> PacketWriter::writeHeader(std::size_t rows) {
    const std::size_t columns = m_table.fieldCount();
    if (columns > 0xFFFF) {
        throw Error("A table file cannot hold more than 65535 fields");
    }
    if (rows > 0xFFFFFFFFu) {
        throw Error("A table file cannot hold more than 4294967295 rows");
    }

    // Header; the data offset is filled in when the metadata is written.
    u32(kSignature);
    u16(1);
    u16(0);
    u32(kHeaderSize);
    u16(static_cast<unsigned>(columns));
    u32(static_cast<std::uint32_t>(rows));
    u32(kHasMetadata | kHasDataOffset);
    u16(0);

    std::vector<unsigned> prefixWidth(columns);
    for (std::size_t f = 0; f < columns; ++f) {
        const std::uint32_t width = widthOf(m_parts, f);
        if (width > 0xFFFF) {
            throw Error("The field '" + m_table.fields()[f].name +
                        "' is too wide for a table file");
        }
        prefixWidth[f] = prefixWidthOf(width);
        name(m_table.fields()[f].name, "field");
        u32(prefixWidth[f] == 1 ? kShortStringType : kLongStringType);
        u16(0); // attributes
        u16(1); // one parameter
        name("WIDTH", "parameter");
        u32(kUInt16Type);
        u16(width);
    }

    const std::string indexDefs = indexDefsText();
    if (indexDefs.empty()) {
        u16(0);
    } else {
        if (indexDefs.size() + 1 > 0xFFFF) {
            throw Error("The table has too many index definitions for a table file");
        }
        u16(1);
        name(kIndexDefsParam, "parameter");
        u32(kParamStringType);
        u16(static_cast<unsigned>(indexDefs.size() + 1));
        m_out += indexDefs;
        u8(0);
    }

    if (m_out.size() <= 0xFFFF) {
        m_out[22] = static_cast<char>(m_out.size() & 0xFF);
        m_out[23] = static_cast<char>(m_out.size() >> 8);
    } else {
        m_out[18] = static_cast<char>(kHasMetadata); // too large to say where the rows start
    }
    m_sink(m_out);
    m_out = std::string();
    return prefixWidth;
}

EncodedValues encodeValues(const ValuePool& pool, unsigned prefixWidth) {
    EncodedValues out;
    out.ends.reserve(pool.idCount() + 1);
    out.ends.push_back(0);
    out.ends.push_back(0); // "no value" is never written
    for (ValuePool::Id id = 1; id < pool.idCount(); ++id) {
        const std::string_view text = pool.text(id);
        out.bytes += static_cast<char>(text.size() & 0xFF);
        if (prefixWidth == 2) {
            out.bytes += static_cast<char>(text.size() >> 8);
        }
        out.bytes += text;
        out.ends.push_back(out.bytes.size());
        out.longest = std::max(out.longest, out.ends[id + 1] - out.ends[id]);
    }
    out.bytes.append(kCopyWidth, '\0'); // a fixed-width copy of the last value reads no further
    return out;
}

// A column holds few distinct values: each is encoded once, with its length, and a row copies
// the bytes of its values. Each part has values of its own.
void PacketWriter::writeRows(const Table& part, const std::vector<unsigned>& prefixWidth) {
    const std::size_t columns = m_table.fieldCount();
    const std::size_t bitmapBytes = (columns + 3) / 4;

    std::vector<EncodedValues> encoded;
    std::vector<std::span<const ValuePool::Id>> cells;
    std::size_t longestRow = 1 + bitmapBytes;
    for (std::size_t f = 0; f < columns; ++f) {
        encoded.push_back(encodeValues(part.pool(f), prefixWidth[f]));
        cells.push_back(part.cells(f));
        longestRow += encoded.back().longest;
    }
    // Rows fill a block of their own, which always has room for one more.
    std::vector<char> block(kChunk + longestRow + kCopyWidth);
    char* const start = block.data();
    char* out = start;
    for (RowIndex row = 0; row < part.rowCount(); ++row) {
        *out++ = 0; // a plain row
        char* const bitmap = out;
        // A row's field states, all "present" at first: a call to memset for its few bytes
        // cost more than copying the row's values. Bytes past them are written over next.
        if (bitmapBytes <= kCopyWidth) {
            std::memcpy(bitmap, kNoStates, kCopyWidth);
        } else {
            std::memset(bitmap, 0, bitmapBytes);
        }
        out += bitmapBytes;
        for (std::size_t f = 0; f < columns; ++f) {
            const ValuePool::Id id = cells[f][row];
            if (id == ValuePool::kNoValue) {
                bitmap[f / 4] = static_cast<char>(bitmap[f / 4] | (kFieldNull << ((f % 4) * 2)));
                continue;
            }
            const EncodedValues& values = encoded[f];
            const char* const from = values.bytes.data() + values.ends[id];
            const std::size_t length = values.ends[id + 1] - values.ends[id];
            if (length <= kCopyWidth) {
                std::memcpy(out, from, kCopyWidth);
            } else {
                std::memcpy(out, from, length);
            }
            out += length;
        }
        if (static_cast<std::size_t>(out - start) >= kChunk) {
            m_sink({start, static_cast<std::size_t>(out - start)});
            out = start;
        }
    }
    if (out != start) {
        m_sink({start, static_cast<std::size_t>(out - start)});
    }
}

} // namespace

void writeCdsPacket(const Table& table, const ByteSink& sink) {
    writeCdsPacket(std::span(&table, 1), sink);
}

void writeCdsPacket(std::span<const Table> parts, const ByteSink& sink) {
    if (parts.empty()) {
        throw Error("A table to write needs its fields");
    }
    PacketWriter(parts, sink).write();
}

namespace {

// The fields of a packet written part by part, whose WIDTHs must be known before the rows.
void requireDeclaredWidths(const Table& shape) {
    for (const FieldDef& field : shape.fields()) {
        if (!field.cutsValues()) {
            throw Error("The field '" + field.name +
                        "' has no declared width: its table cannot be written part by part");
        }
    }
}

} // namespace

void writeCdsHeader(const Table& shape, std::size_t rows, const ByteSink& sink) {
    requireDeclaredWidths(shape);
    PacketWriter(std::span(&shape, 1), sink).writeHeader(rows);
}

void writeCdsRows(const Table& part, const ByteSink& sink) {
    requireDeclaredWidths(part);
    const std::span parts(&part, 1);
    std::vector<unsigned> prefixWidth;
    for (std::size_t f = 0; f < part.fieldCount(); ++f) {
        prefixWidth.push_back(prefixWidthOf(widthOf(parts, f))); // the declared size, as above
    }
    PacketWriter(parts, sink).writeRows(part, prefixWidth);
}

std::string encodeCdsPacket(const Table& table) {
    std::string bytes;
    writeCdsPacket(table, [&bytes](std::string_view piece) { bytes += piece; });
    return bytes;
}

} // namespace quillby
