#include "data/CdsReader.h"

#include "data/ByteCursor.h"
#include "data/CdsChangeLog.h"
#include "data/CdsFieldKinds.h"
#include "data/CdsFormat.h"
#include "data/ChunkedInput.h"
#include "data/ShortValueIds.h"
#include "platform/Error.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace quillby {

namespace {

using namespace cds;

struct Param {
    std::string_view name;
    std::uint32_t type = 0;
    std::string_view value;  // the value's bytes, without length prefix or element count
    std::uint32_t count = 1; // elements of an array
};

// How the values of one field are laid out in a row and how they read as text.
struct FieldLayout {
    const FieldKind* kind = nullptr;
    std::size_t size = 0; // fixed values: their width; varying ones: the width of the length
    bool varying = false;
};

// The state of field f in a row's bitmap of two bits a field.
unsigned statusOf(std::string_view bitmap, std::size_t f) {
    return (static_cast<unsigned char>(bitmap[f / 4]) >> ((f % 4) * 2)) & 3u;
}

class PacketReader {
public:
    PacketReader(ChunkedInput& input, std::string_view name, const RowFilter& keep)
        : m_input(input), m_name("'" + std::string(name) + "'"), m_keep(keep) {}

    Table read();

private:
    [[noreturn]] void damaged(const std::string& detail) const {
        throw Error(m_name + " is damaged: " + detail);
    }
    // Runs a step of reading on the input's window. When the window ends before the step does,
    // more of the file is read and the step runs again; at the end of the file that is damage:
    // "it ends inside `where`".
    template <typename Step> void reading(const std::string& where, Step step) {
        while (true) {
            ByteCursor in(m_input.window());
            try {
                step(in);
                m_input.consume(in.position());
                return;
            } catch (const ByteCursor::Truncated&) {
                if (!m_input.readMore()) {
                    damaged("it ends inside " + where);
                }
            }
        }
    }

    void readHeader(ByteCursor& in);
    Param readParam(ByteCursor& in);
    void readField(ByteCursor& in);
    void readDatasetParams(ByteCursor& in);
    void readRowsInOrder();
    void readRowsOfChangeLog();
    void findTestedFields();
    // Walks one row at the cursor, calling `onValue(field)` with the cursor at each present
    // value, which it must read or skip; returns the row's status.
    template <typename OnValue>
    std::uint8_t walkRow(ByteCursor& in, std::size_t number, OnValue onValue);
    // Reads one row at the cursor; with `row` given, stores its values there.
    std::uint8_t readRow(ByteCursor& in, std::size_t number, const RowIndex* row);
    bool kept(ByteCursor& in, std::size_t number);
    std::string_view keptText(std::size_t field, std::string_view bytes);
    bool passesTests(std::size_t field, std::string_view text) const;
    void storeValue(ByteCursor& in, RowIndex row, std::size_t field);
    void skipValue(ByteCursor& in, std::size_t field);
    void storePendingTexts();
    void dropPendingTexts(RowIndex row);

    ChunkedInput& m_input;
    std::string m_name;
    Table m_table;
    std::vector<FieldLayout> m_layouts;
    std::uint16_t m_columns = 0;
    std::uint32_t m_rows = 0;
    std::uint32_t m_flags = 0;
    std::uint16_t m_dataOffset = 0;
    std::vector<std::uint32_t> m_changeLog;

    // The rows asked for: the conditions on each field, by field; empty when every row is read.
    const RowFilter& m_keep;
    std::vector<std::vector<const FieldCondition*>> m_testsOfField;
    std::vector<std::size_t> m_testedFields; // the fields with tests, each once
    std::string m_decoded;                   // the text of the value being tested

    // Text cells read but not yet stored, by field. Rows read in order are stored a column at a
    // time, a few hundred rows at once, so that each column's pool of texts stays in the
    // processor's cache while its cells go in: a row touches every column's pool, and storing
    // cell by cell made loading a large table several times slower than reading its file.
    // The texts point into the input's window, so they are stored before the window moves.
    struct PendingText {
        RowIndex row;
        std::string_view text;
    };
    static constexpr std::size_t kRowsPerBatch = 512;
    std::vector<std::vector<PendingText>> m_pending;
    // By field, for the first fields only: each takes 64 KB, and a file may have 65535 fields.
    static constexpr std::size_t kFieldsWithShortValueIds = 64;
    std::vector<ShortValueIds> m_shortValueIds;
    bool m_batching = false;
};

Table PacketReader::read() {
    reading("its header", [this](ByteCursor& in) { readHeader(in); });
    if ((m_flags & kHasMetadata) == 0) {
        throw Error(m_name + " holds no field definitions");
    }
    for (std::size_t f = 0; f < m_columns; ++f) {
        reading("the definition of field " + std::to_string(f + 1),
                [this](ByteCursor& in) { readField(in); });
    }
    reading("its table parameters", [this](ByteCursor& in) { readDatasetParams(in); });
    findTestedFields();
    if ((m_flags & kHasDataOffset) != 0 && m_input.position() != m_dataOffset) {
        damaged("its rows do not start where its header says");
    }
    // Every row takes at least its status byte and its field bitmap: a count the file cannot
    // hold is refused before anything is reserved for it. A stream's rows are read first, as
    // only then is it known what it holds.
    if (m_input.isStream()) {
        while (m_input.readMore()) {
        }
    }
    const std::size_t minimumRow = 1 + (m_columns + 3u) / 4u;
    if (m_rows > m_input.unconsumed() / minimumRow) {
        damaged("it claims " + std::to_string(m_rows) + " rows but holds only " +
                std::to_string(m_input.unconsumed()) + " bytes of rows");
    }
    if (m_changeLog.empty()) {
        readRowsInOrder();
    } else {
        readRowsOfChangeLog();
    }
    return std::move(m_table);
}

// The fields the filter tests. A filter on a field the table lacks reads every row: the caller's
// own filter then says that the field is missing, as for a table read whole.
void PacketReader::findTestedFields() {
    m_testsOfField.assign(m_keep.empty() ? 0 : m_columns, {});
    m_testedFields.clear();
    for (const FieldCondition& condition : m_keep.conditions()) {
        const std::optional<std::size_t> field = m_table.findField(condition.field);
        if (!field) {
            m_testsOfField.clear();
            return;
        }
        if (m_testsOfField[*field].empty()) {
            m_testedFields.push_back(*field);
        }
        m_testsOfField[*field].push_back(&condition);
    }
}

// Rows as stored, read a window at a time; rows the saving program did not show are dropped.
// Only the rows a filter keeps take room in the table: a board of one airport needs a few
// thousand rows of a million.
void PacketReader::readRowsInOrder() {
    m_table.resizeRows(m_testsOfField.empty() ? m_rows : 0);
    m_pending.assign(m_columns, {});
    m_shortValueIds.assign(std::min<std::size_t>(m_columns, kFieldsWithShortValueIds), {});
    m_batching = true;
    RowIndex shown = 0;
    std::size_t n = 0;
    while (n < m_rows) {
        ByteCursor in(m_input.window());
        std::size_t used = 0;
        try {
            for (; n < m_rows; ++n) {
                if (!kept(in, n)) {
                    used = in.position();
                    continue;
                }
                if (shown == m_table.rowCount()) {
                    m_table.resizeRows(std::max<std::size_t>(64, 2 * std::size_t{shown}));
                }
                if ((readRow(in, n, &shown) & kRowHidden) == 0) {
                    ++shown;
                } else {
                    dropPendingTexts(shown);
                    for (std::size_t f = 0; f < m_columns; ++f) {
                        m_table.clearValue(shown, f);
                    }
                }
                used = in.position();
                if ((n + 1) % kRowsPerBatch == 0) {
                    storePendingTexts();
                }
            }
            storePendingTexts();
            m_input.consume(used);
        } catch (const ByteCursor::Truncated&) {
            // Row n goes on past the window: read it again with more of the file.
            dropPendingTexts(shown);
            storePendingTexts();
            m_input.consume(used);
            if (!m_input.readMore()) {
                damaged("it ends inside row " + std::to_string(n + 1) + " of " +
                        std::to_string(m_rows));
            }
        }
    }
    m_batching = false;
    m_table.resizeRows(shown);
}

void PacketReader::storePendingTexts() {
    for (std::size_t f = 0; f < m_pending.size(); ++f) {
        ShortValueIds* const known = f < m_shortValueIds.size() ? &m_shortValueIds[f] : nullptr;
        for (const PendingText& cell : m_pending[f]) {
            if (known == nullptr || cell.text.size() > ShortValueIds::kLongest) {
                m_table.setValue(cell.row, f, cell.text);
            } else if (const ValuePool::Id id = known->find(cell.text); id != ValuePool::kNoValue) {
                m_table.setValueId(cell.row, f, id);
            } else {
                known->remember(cell.text, m_table.setValue(cell.row, f, cell.text));
            }
        }
        m_pending[f].clear();
    }
}

// The texts of a row that is not kept, or that is read again with more of the file.
void PacketReader::dropPendingTexts(RowIndex row) {
    for (std::vector<PendingText>& texts : m_pending) {
        while (!texts.empty() && texts.back().row == row) {
            texts.pop_back();
        }
    }
}

// With a change log the rows are shown in another order than stored: the whole file is read,
// the rows' places are found, then the shown rows are read in their order.
void PacketReader::readRowsOfChangeLog() {
    while (m_input.readMore()) {
    }
    ByteCursor in(m_input.window());
    std::vector<std::size_t> offsets(m_rows);
    std::vector<std::uint8_t> status(m_rows);
    for (std::size_t n = 0; n < m_rows; ++n) {
        offsets[n] = in.position();
        try {
            status[n] = readRow(in, n, nullptr);
        } catch (const ByteCursor::Truncated&) {
            damaged("it ends inside row " + std::to_string(n + 1) + " of " +
                    std::to_string(m_rows));
        }
    }
    const std::vector<std::size_t> order = visibleRows(status, m_changeLog, m_name);
    m_table.reserveRows(order.size());
    for (const std::size_t n : order) {
        in.seek(offsets[n]);
        if (!kept(in, n)) {
            continue;
        }
        const RowIndex row = m_table.appendRow();
        readRow(in, n, &row);
    }
}

void PacketReader::readHeader(ByteCursor& in) {
    if (m_input.unconsumed() < 4) {
        throw Error(m_name + " is not a table file");
    }
    if (in.u32() != kSignature) {
        throw Error(m_name + " is not a table file");
    }
    const std::uint16_t major = in.u16();
    in.u16(); // minor version
    if (major == 0 || major > kHighestVersion) {
        throw Error(m_name + " is a table file of version " + std::to_string(major) +
                    ", which this program cannot read");
    }
    if (in.u32() != kHeaderSize) {
        damaged("its header has an unknown size");
    }
    m_columns = in.u16();
    m_rows = in.u32();
    m_flags = in.u32();
    m_dataOffset = in.u16();
}

Param PacketReader::readParam(ByteCursor& in) {
    Param p;
    p.name = in.take(in.u8());
    p.type = in.u32();
    const std::size_t size = p.type & kSizeMask;
    if ((p.type & kArray) != 0) {
        p.count = in.u32();
        if (size == 0 || size > 8) {
            damaged("the parameter '" + std::string(p.name) + "' has elements of unknown width");
        }
        p.value = in.take(static_cast<std::uint64_t>(p.count) * size);
    } else if ((p.type & kVarying) != 0) {
        if (size != 1 && size != 2 && size != 4) {
            damaged("the parameter '" + std::string(p.name) + "' has a length of unknown width");
        }
        p.value = in.take(in.unsignedOf(size));
    } else {
        p.value = in.take(size);
    }
    return p;
}

// A parameter's unsigned value, such as WIDTH.
std::uint64_t unsignedValue(const Param& p) {
    return littleEndian(p.value);
}

// A parameter's text, without the terminating NUL that writers store.
std::string_view textValue(const Param& p) {
    std::string_view v = p.value;
    if (const auto nul = v.find('\0'); nul != std::string_view::npos) {
        v = v.substr(0, nul);
    }
    return v;
}

void PacketReader::readField(ByteCursor& in) {
    FieldDef def;
    def.name = std::string(in.take(in.u8()));
    const std::uint32_t typeWord = in.u32();
    in.u16(); // attributes: read-only, required, hidden; nothing the program needs
    const std::uint16_t paramCount = in.u16();
    std::uint64_t width = 0;
    std::string subtype;
    for (std::uint16_t i = 0; i < paramCount; ++i) {
        const Param p = readParam(in);
        if (equalsIgnoringAsciiCase(p.name, "WIDTH")) {
            width = unsignedValue(p);
        } else if (equalsIgnoringAsciiCase(p.name, "SUBTYPE")) {
            subtype = std::string(textValue(p));
        }
    }
    if ((typeWord & (kComposite | kArray)) != 0) {
        throw Error(m_name + " holds the nested or composite field '" + def.name +
                    "', which this program cannot read");
    }
    const FieldDeclaration declared{typeWord & kSizeMask, (typeWord & kVarying) != 0, width};
    if (declared.varying && declared.size != 1 && declared.size != 2 && declared.size != 4) {
        damaged("field '" + def.name + "' has a length of unknown width");
    }
    const FieldKind& kind = fieldKindOf((typeWord & kTypeMask) >> kTypeShift, subtype);
    if (!kind.allows(declared)) {
        damaged("field '" + def.name + "' has a size its type cannot have");
    }
    def.type = kind.type;
    def.size =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(kind.size(declared), 0xFFFFFFFFu));
    m_table.addField(std::move(def));
    m_layouts.push_back({&kind, declared.size, declared.varying});
}

void PacketReader::readDatasetParams(ByteCursor& in) {
    std::vector<std::uint32_t> changeLog;
    std::vector<IndexDef> indexes;
    const std::uint16_t count = in.u16();
    for (std::uint16_t i = 0; i < count; ++i) {
        const Param p = readParam(in);
        if (p.name == "CHANGE_LOG" && (p.type & kArray) != 0) {
            const std::size_t size = p.type & kSizeMask;
            if (size != 4 || p.count % 3 != 0) {
                damaged("its change log is not a list of number triples");
            }
            changeLog.resize(p.count);
            ByteCursor values(p.value);
            for (std::uint32_t& entry : changeLog) {
                entry = values.u32();
            }
        } else if (p.name == kIndexDefsParam) {
            std::string_view text = textValue(p);
            while (!text.empty()) {
                const std::string_view line = text.substr(0, text.find('\n'));
                text.remove_prefix(std::min(text.size(), line.size() + 1));
                const std::size_t tab = line.find('\t');
                if (tab != std::string_view::npos) {
                    indexes.push_back(
                        {std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
                }
            }
        }
    }
    // Kept only once the whole block is read, as a step may run again with more of the file.
    m_changeLog = std::move(changeLog);
    for (IndexDef& index : indexes) {
        m_table.addIndex(std::move(index));
    }
}

template <typename OnValue>
std::uint8_t PacketReader::walkRow(ByteCursor& in, std::size_t number, OnValue onValue) {
    const std::uint8_t status = in.u8();
    const std::string_view bitmap = in.take((m_columns + 3u) / 4u);
    for (std::size_t f = 0; f < m_columns; ++f) {
        const unsigned fieldStatus = statusOf(bitmap, f);
        if (fieldStatus == kFieldPresent) {
            onValue(f);
        } else if (fieldStatus != kFieldNull && fieldStatus != kFieldNotChanged) {
            damaged("row " + std::to_string(number + 1) +
                    " has a field state the format does not know");
        }
    }
    return status;
}

std::uint8_t PacketReader::readRow(ByteCursor& in, std::size_t number, const RowIndex* row) {
    if (row == nullptr) {
        return walkRow(in, number, [&](std::size_t f) { skipValue(in, f); });
    }
    return walkRow(in, number, [&](std::size_t f) { storeValue(in, *row, f); });
}

// The bytes of a present value; nothing for a large value the saving program did not fetch,
// which is stored as its length with the top bit set and no bytes.
std::optional<std::string_view> valueBytes(ByteCursor& in, const FieldLayout& layout) {
    if (!layout.varying) {
        return in.take(layout.size);
    }
    const std::uint64_t length = in.unsignedOf(layout.size);
    if (layout.size == 4 && (length & 0x80000000u) != 0) {
        return std::nullopt;
    }
    return in.take(length);
}

void PacketReader::skipValue(ByteCursor& in, std::size_t field) {
    valueBytes(in, m_layouts[field]);
}

// Whether row n at the cursor is to be read: every row without a filter. With one, the row is
// read through once to test its values as the table would keep them (a field without a value
// tests as empty text); the cursor is left at its start when it passes, after it when not.
bool PacketReader::kept(ByteCursor& cursor, std::size_t number) {
    if (m_testsOfField.empty()) {
        return true;
    }
    // Walked on a copy that the compiler can keep in registers: most rows are only walked.
    ByteCursor in = cursor;
    const std::size_t start = in.position();
    in.u8();
    const std::string_view bitmap = in.take((m_columns + 3u) / 4u);
    in.seek(start);
    bool passes = true;
    for (std::size_t i = 0; passes && i < m_testedFields.size(); ++i) {
        if (statusOf(bitmap, m_testedFields[i]) != kFieldPresent) {
            passes = passesTests(m_testedFields[i], {});
        }
    }
    walkRow(in, number, [&](std::size_t f) {
        const std::optional<std::string_view> bytes = valueBytes(in, m_layouts[f]);
        if (passes && !m_testsOfField[f].empty()) {
            passes = passesTests(f, bytes ? keptText(f, *bytes) : std::string_view{});
        }
    });
    if (!passes) {
        cursor = in;
    }
    return passes;
}

// The text the table keeps of a value's bytes, for a test; valid until the next call.
std::string_view PacketReader::keptText(std::size_t field, std::string_view bytes) {
    const FieldLayout& layout = m_layouts[field];
    if (!layout.varying) {
        m_decoded = layout.kind->fixed(bytes);
        bytes = m_decoded;
    } else if (layout.kind->varying != nullptr) {
        m_decoded = layout.kind->varying(bytes);
        bytes = m_decoded;
    }
    return m_table.storedText(field, bytes);
}

bool PacketReader::passesTests(std::size_t field, std::string_view text) const {
    for (const FieldCondition* condition : m_testsOfField[field]) {
        if (!condition->test(text)) {
            return false;
        }
    }
    return true;
}

void PacketReader::storeValue(ByteCursor& in, RowIndex row, std::size_t field) {
    const FieldLayout& layout = m_layouts[field];
    const std::optional<std::string_view> bytes = valueBytes(in, layout);
    if (!bytes) {
        return;
    }
    if (!layout.varying) {
        m_table.setValue(row, field, layout.kind->fixed(*bytes));
    } else if (layout.kind->varying != nullptr) {
        m_table.setValue(row, field, layout.kind->varying(*bytes));
    } else if (m_batching) {
        m_pending[field].push_back({row, *bytes});
    } else {
        m_table.setValue(row, field, *bytes);
    }
}

} // namespace

Table readCdsPacket(std::string_view bytes, std::string_view name) {
    ChunkedInput input(bytes);
    return PacketReader(input, name, RowFilter()).read();
}

Table readCdsPacket(ChunkedInput& input, std::string_view name, const RowFilter& keep) {
    return PacketReader(input, name, keep).read();
}

} // namespace quillby
