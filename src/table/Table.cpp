/*
 * Stores a table column by column: each field has a column of value ids, one per row, that refer
 * to texts in that field's ValuePool, and appends, resizes and new fields give every column one
 * cell per row. Fields are found by name without regard to ASCII case. KeyLookup maps one field's
 * ids to the first row holding each, to read another field's value by key.
 */
#include "table/Table.h"

#include "platform/Error.h"
#include "platform/LargeBuffers.h"
#include "text/AsciiCase.h"

#include <algorithm>
#include <limits>

namespace quillby {

std::string_view fieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::String:
        return "string";
    case FieldType::WideString:
        return "widestring";
    case FieldType::Integer:
        return "integer";
    case FieldType::Float:
        return "float";
    case FieldType::Boolean:
        return "boolean";
    case FieldType::Date:
        return "date";
    case FieldType::Time:
        return "time";
    case FieldType::DateTime:
        return "datetime";
    case FieldType::Memo:
        return "memo";
    case FieldType::Blob:
        return "blob";
    case FieldType::Other:
        break;
    }
    return "other";
}

Table::Table(std::vector<FieldDef> fields, std::vector<IndexDef> indexes) {
    for (auto& field : fields) {
        addField(std::move(field));
    }
    for (auto& index : indexes) {
        addIndex(std::move(index));
    }
}

void Table::addField(FieldDef field) {
    m_fields.push_back(std::move(field));
    Column column;
    // A field added after rows exist starts with no value in each of them, so its column matches
    // the others in length.
    column.cells.assign(m_rowCount, ValuePool::kNoValue);
    m_columns.push_back(std::move(column));
}

void Table::addIndex(IndexDef index) {
    m_indexes.push_back(std::move(index));
}

std::optional<std::size_t> Table::findField(std::string_view name) const {
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (equalsIgnoringAsciiCase(m_fields[i].name, name)) {
            return i;
        }
    }
    return std::nullopt;
}

std::size_t Table::fieldIndex(std::string_view name) const {
    if (const auto index = findField(name)) {
        return *index;
    }
    throw Error("Field '" + std::string(name) + "' not found");
}

namespace {

// Tables from this size on take the room of their cells as one block.
constexpr std::size_t kLargeTable = std::size_t{2} << 20;

} // namespace

// Room for `rows` rows in every column, made ready at once (see prepareLargeBuffer). A table that
// is about to be filled from empty, as when it is loaded or imported, takes the room of all its
// columns as one block when it is large.
void Table::reserveRows(std::size_t rows) {
    // True only when no column has reserved room yet, so no cells would have to move into a block.
    const bool empty = std::all_of(m_columns.begin(), m_columns.end(), [](const Column& column) {
        return column.cells.capacity() == 0;
    });
    // Example, if Id is 4 bytes: 4 columns of 131072 rows need 4 × 131072 × 4 = 2097152 bytes,
    // exactly kLargeTable (2 << 20), so they share one block.
    if (empty && rows * sizeof(ValuePool::Id) * m_columns.size() >= kLargeTable) {
        const auto block = std::make_shared<CellBlock>(m_columns.size(), rows);
        for (std::size_t field = 0; field < m_columns.size(); ++field) {
            // A fresh vector whose allocator names this column's slice; the reserve is then
            // granted by CellBlock::take when it fits the slice of `rows` cells.
            m_columns[field].cells = Cells(CellAllocator(block, field));
            m_columns[field].cells.reserve(rows);
        }
        return;
    }
    for (Column& column : m_columns) {
        // Room only grows: a column that can already hold `rows` keeps its buffer.
        if (rows > column.cells.capacity()) {
            column.cells.reserve(rows);
            prepareLargeBuffer(column.cells.data(),
                               column.cells.capacity() * sizeof(ValuePool::Id));
        }
    }
}

RowIndex Table::appendRow() {
    // Checked before any column grows, so a refused row leaves the columns as they were.
    if (m_rowCount >= std::numeric_limits<RowIndex>::max()) {
        throw Error("The table is too large: it cannot hold more than 4294967294 rows");
    }
    for (Column& column : m_columns) {
        column.cells.push_back(ValuePool::kNoValue);
    }
    return static_cast<RowIndex>(m_rowCount++);
}

RowIndex Table::appendRow(std::span<const ValuePool::Id> ids) {
    // Example: a table of 3 fields given 2 ids is refused with "...3 fields, not 2" before
    // anything is appended.
    if (ids.size() != m_columns.size()) {
        throw Error("A row needs one value for each of the table's " +
                    std::to_string(m_columns.size()) + " fields, not " +
                    std::to_string(ids.size()));
    }
    if (m_rowCount >= std::numeric_limits<RowIndex>::max()) {
        throw Error("The table is too large: it cannot hold more than 4294967294 rows");
    }
    for (std::size_t field = 0; field < ids.size(); ++field) {
        m_columns[field].cells.push_back(ids[field]);
    }
    return static_cast<RowIndex>(m_rowCount++);
}

void Table::resizeRows(std::size_t rows) {
    if (rows >= std::numeric_limits<RowIndex>::max()) {
        throw Error("The table is too large: it cannot hold more than 4294967294 rows");
    }
    // Reserving first lets a table resized from empty take one shared block when large; resize
    // then fills added rows with no value or drops rows from the end.
    reserveRows(rows);
    for (Column& column : m_columns) {
        column.cells.resize(rows, ValuePool::kNoValue);
    }
    m_rowCount = rows;
}

ValuePool::Id Table::setValue(RowIndex row, std::size_t field, std::string_view text) {
    const ValuePool::Id id = internValue(field, text);
    m_columns[field].cells[row] = id;
    return id;
}

void Table::clearValue(RowIndex row, std::size_t field) {
    m_columns[field].cells[row] = ValuePool::kNoValue;
}

std::optional<std::string_view> Table::value(RowIndex row, std::size_t field) const {
    if (!hasValue(row, field)) {
        return std::nullopt;
    }
    return text(row, field);
}

std::size_t Table::memoryUsage() const {
    // Counts reserved room (capacity, not size) and each column's pool.
    std::size_t bytes = sizeof(*this);
    for (const Column& column : m_columns) {
        bytes += column.cells.capacity() * sizeof(ValuePool::Id) + column.pool.memoryUsage();
    }
    return bytes;
}

KeyLookup::KeyLookup(const Table& table, std::string_view keyField, std::string_view resultField)
    : m_table(table), m_keyField(table.fieldIndex(keyField)),
      m_resultField(table.fieldIndex(resultField)),
      m_firstRowOfKey(table.pool(m_keyField).idCount(), kNoRow) {
    const auto cells = table.cells(m_keyField);
    // Walk backwards, so that the first row of every key is the one that stays.
    for (std::size_t row = cells.size(); row-- > 0;) {
        // Example: a key in rows 9, 5 and 2 is written at 9, then 5, then 2, so 2 stays; ids no
        // row holds stay kNoRow.
        m_firstRowOfKey[cells[row]] = static_cast<RowIndex>(row);
    }
}

std::optional<std::string_view> KeyLookup::find(std::string_view key) const {
    const auto id = m_table.pool(m_keyField).find(key);
    // The vector was sized when the lookup was built, so an id past its end, as of a text the pool
    // gained since, finds nothing.
    if (!id || *id >= m_firstRowOfKey.size() || m_firstRowOfKey[*id] == kNoRow) {
        return std::nullopt;
    }
    // Also nullopt when that row has no value in the result field.
    return m_table.value(m_firstRowOfKey[*id], m_resultField);
}

} // namespace quillby
