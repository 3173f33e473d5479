#include "platform/LargeBuffers.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace quillby {
namespace {

constexpr std::size_t kMB = std::size_t{1} << 20;

TEST(LargeBuffers, RoundsUpToWholeLargePagesOnlyWhereThatAddsLittle) {
    struct Case {
        std::size_t bytes;
        std::size_t room;
    };
    const Case cases[] = {
        {0, 0},
        {1000, 1000},
        {2 * kMB - 1, 2 * kMB - 1},   // too small for a page of its own
        {2 * kMB, 2 * kMB},           // whole pages already
        {4'000'000, 4 * kMB},         // a million cells: 4.9 % more
        {2 * kMB + 1, 2 * kMB + 1},   // a page more would nearly double it
        {31 * kMB, 32 * kMB},         // 3.2 % more
        {30 * kMB + 1, 30 * kMB + 1}, // a page more would be 6.7 % more
        {30 * kMB - 1, 30 * kMB},     // a byte more
    };
    for (const Case& c : cases) {
        EXPECT_EQ(largeBufferRoom(c.bytes), c.room) << c.bytes;
    }
}

TEST(LargeBuffers, BuffersKeepTheirValuesAcrossGrowthAndLargeOnesStartOnALargePage) {
    std::vector<std::uint32_t, LargeBufferAllocator<std::uint32_t>> cells;
    for (std::uint32_t i = 0; i < 3'000'000; ++i) {
        cells.push_back(i);
    }
    for (std::uint32_t i = 0; i < cells.size(); i += 99'991) {
        ASSERT_EQ(cells[i], i);
    }
#if defined(__linux__)
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(cells.data()) % (2 * kMB), 0u);
#endif
    cells.resize(10);
    cells.shrink_to_fit(); // a small buffer again, given back as one
    EXPECT_EQ(cells.back(), 9u);
}

} // namespace
} // namespace quillby
