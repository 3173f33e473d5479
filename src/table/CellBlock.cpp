/*
 * Owns one allocation cut into equal slices, one per column, and lends each slice to one holder at
 * a time: take marks it taken, and giveBack frees it for a later take.
 */
#include "table/CellBlock.h"

#include <limits>
#include <new>

namespace quillby {

namespace {

std::size_t roomFor(std::size_t columns, std::size_t cellsPerColumn) {
    // Refuses counts whose size in bytes would overflow; with no cells per column the division is
    // skipped and the room is zero.
    if (cellsPerColumn != 0 && columns > std::numeric_limits<std::size_t>::max() /
                                             sizeof(ValuePool::Id) / cellsPerColumn) {
        throw std::bad_array_new_length();
    }
    return columns * cellsPerColumn;
}

} // namespace

CellBlock::CellBlock(std::size_t columns, std::size_t cellsPerColumn)
    : m_cellsPerColumn(cellsPerColumn), m_room(roomFor(columns, cellsPerColumn)),
      m_cells(LargeBufferAllocator<Id>().allocate(m_room)), m_taken(columns, false) {
    prepareLargeBuffer(m_cells, m_room * sizeof(Id));
}

CellBlock::~CellBlock() {
    LargeBufferAllocator<Id>().deallocate(m_cells, m_room);
}

CellBlock::Id* CellBlock::take(std::size_t column, std::size_t count) {
    if (column >= m_taken.size() || m_taken[column] || count > m_cellsPerColumn) {
        return nullptr;
    }
    m_taken[column] = true;
    return m_cells + column * m_cellsPerColumn;
}

bool CellBlock::giveBack(std::size_t column, const Id* cells) {
    // Only the slice's own start is accepted, so memory the allocator got elsewhere is reported as
    // not from this block.
    if (column >= m_taken.size() || cells != m_cells + column * m_cellsPerColumn) {
        return false;
    }
    m_taken[column] = false;
    return true;
}

} // namespace quillby
