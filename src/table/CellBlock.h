#pragma once

#include "platform/LargeBuffers.h"
#include "table/ValuePool.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace quillby {

// Room for the cells of every column of a large table, taken as one block: a column of a million
// cells is 4 MB and would end in part of a 2 MB page, backed by small pages that cost as much to
// fill as ten times their size in large ones; one block for all columns ends in part of one page
// at most. Each column has its slice, which its cells take once; a column that outgrows its slice
// moves to memory of its own.
class CellBlock {
public:
    using Id = ValuePool::Id;

    CellBlock(std::size_t columns, std::size_t cellsPerColumn);
    ~CellBlock();
    CellBlock(const CellBlock&) = delete;
    CellBlock& operator=(const CellBlock&) = delete;

    // The column's slice, if it is free and holds `count` cells; it is then taken.
    Id* take(std::size_t column, std::size_t count);
    // False when `cells` is not the column's slice, which is then left as it is.
    bool giveBack(std::size_t column, const Id* cells);

private:
    std::size_t m_cellsPerColumn;
    std::size_t m_room; // cells in the block
    Id* m_cells;
    std::vector<bool> m_taken;
};

// The allocator of a column's cells: the column's slice of a shared block where it has one,
// memory of its own (see LargeBufferAllocator) otherwise. A copied column takes memory of its own.
class CellAllocator {
public:
    using value_type = ValuePool::Id;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    // For cells only.
    template <typename U> struct rebind {
        static_assert(std::is_same_v<U, value_type>);
        using other = CellAllocator;
    };

    CellAllocator() = default;
    CellAllocator(std::shared_ptr<CellBlock> block, std::size_t column)
        : m_block(std::move(block)), m_column(column) {}

    value_type* allocate(std::size_t count) {
        if (m_block) {
            if (value_type* const slice = m_block->take(m_column, count)) {
                return slice;
            }
        }
        return LargeBufferAllocator<value_type>().allocate(count);
    }
    void deallocate(value_type* cells, std::size_t count) {
        if (!m_block || !m_block->giveBack(m_column, cells)) {
            LargeBufferAllocator<value_type>().deallocate(cells, count);
        }
    }
    CellAllocator select_on_container_copy_construction() const { return {}; }
    bool operator==(const CellAllocator& other) const {
        return m_block == other.m_block && m_column == other.m_column;
    }

private:
    std::shared_ptr<CellBlock> m_block;
    std::size_t m_column = 0;
};

} // namespace quillby
