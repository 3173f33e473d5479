#pragma once

#include "table/ValuePool.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace quillby {

// The ids a column's pool gave its short values (codes, times, weekdays, flight numbers), by
// their bytes. The cells of a large table repeat few such values, and finding one here costs a
// multiply and one compare where interning it hashes it and compares it with the pool's text.
// Each value has one place; a value that finds another there is interned as usual and takes
// the place, so values that clash, by chance or by design, cost only the time of interning.
// The places start few and double, up to kMostPlaceBits, while new values keep coming: a column
// of a handful of times or weekdays keeps a small table, one of ten thousand flight numbers
// gets one where they seldom clash.
class ShortValueIds {
public:
    static constexpr std::size_t kLongest = 8;

    // The id remembered for `text` (at most kLongest bytes); kNoValue when there is none.
    ValuePool::Id find(std::string_view text) const {
        const std::uint64_t bytes = bytesOf(text);
        const Entry& e = m_entries[placeOf(bytes, text.size())];
        return e.bytes == bytes && e.length == text.size() ? e.id : ValuePool::kNoValue;
    }
    void remember(std::string_view text, ValuePool::Id id) {
        if (++m_rememberedSinceGrowth > m_entries.size() && m_placeBits < kMostPlaceBits) {
            grow();
        }
        const std::uint64_t bytes = bytesOf(text);
        m_entries[placeOf(bytes, text.size())] = {bytes, static_cast<std::uint32_t>(text.size()),
                                                  id};
    }

private:
    static constexpr int kFirstPlaceBits = 10;
    static constexpr int kMostPlaceBits = 14;

    struct Entry {
        std::uint64_t bytes = 0;
        std::uint32_t length = 0;
        ValuePool::Id id = ValuePool::kNoValue;
    };

    // Together with the length, every byte of the text: from 4 bytes on its first and its last
    // 4 (they overlap below 8), below that its first, middle and last byte. Loads of a fixed
    // width, as a copy of a varying width would be a call.
    static std::uint64_t bytesOf(std::string_view text) {
        const char* p = text.data();
        const std::size_t n = text.size();
        if (n >= 4) {
            std::uint32_t first, last;
            std::memcpy(&first, p, 4);
            std::memcpy(&last, p + n - 4, 4);
            return (std::uint64_t{first} << 32) | last;
        }
        if (n > 0) {
            return (std::uint64_t{static_cast<unsigned char>(p[0])} << 16) |
                   (std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
                   static_cast<unsigned char>(p[n - 1]);
        }
        return 0;
    }
    std::size_t placeOf(std::uint64_t bytes, std::size_t length) const {
        const std::uint64_t mixed = (bytes ^ (std::uint64_t{length} << 59)) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(mixed >> (64 - m_placeBits));
    }
    // Twice the places, the values remembered moved to theirs.
    void grow() {
        std::vector<Entry> old(std::size_t{1} << (m_placeBits + 1));
        old.swap(m_entries);
        ++m_placeBits;
        for (const Entry& e : old) {
            if (e.id != ValuePool::kNoValue) {
                m_entries[placeOf(e.bytes, e.length)] = e;
            }
        }
        m_rememberedSinceGrowth = 0;
    }

    int m_placeBits = kFirstPlaceBits;
    std::vector<Entry> m_entries = std::vector<Entry>(std::size_t{1} << kFirstPlaceBits);
    std::size_t m_rememberedSinceGrowth = 0;
};

} // namespace quillby
