#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace quillby::traffic {

// A growing list of values kept in blocks of a fixed size: adding a value never moves the
// others, so a list of a million values grows without holding two copies of itself for a moment,
// as a vector does each time it doubles. Values are reached by index as in a vector.
template <typename T, std::size_t kBlockSize = 16384> class BlockVector {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const BlockVector* list, std::size_t index) : m_list(list), m_index(index) {}

        reference operator*() const { return (*m_list)[m_index]; }
        pointer operator->() const { return &(*m_list)[m_index]; }
        reference operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() { return ++m_index, *this; }
        const_iterator operator++(int) { return {m_list, m_index++}; }
        const_iterator& operator--() { return --m_index, *this; }
        const_iterator operator--(int) { return {m_list, m_index--}; }
        const_iterator& operator+=(difference_type n) {
            m_index = static_cast<std::size_t>(static_cast<difference_type>(m_index) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.m_index) -
                   static_cast<difference_type>(b.m_index);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.m_index == b.m_index;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.m_index <=> b.m_index;
        }

    private:
        const BlockVector* m_list = nullptr;
        std::size_t m_index = 0;
    };

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    const T& operator[](std::size_t i) const { return m_blocks[i / kBlockSize][i % kBlockSize]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[m_size - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }

    void push_back(const T& value) {
        if (m_size == m_blocks.size() * kBlockSize) {
            m_blocks.push_back(std::make_unique_for_overwrite<T[]>(kBlockSize));
        }
        m_blocks[m_size / kBlockSize][m_size % kBlockSize] = value;
        ++m_size;
    }

    // Empties the list and keeps its blocks for the values added next.
    void clear() { m_size = 0; }

    // Bytes held, the last block's spare room included.
    std::size_t memoryUsage() const {
        return m_blocks.size() * kBlockSize * sizeof(T) +
               m_blocks.capacity() * sizeof(std::unique_ptr<T[]>);
    }

private:
    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::size_t m_size = 0;
};

} // namespace quillby::traffic
