/*
 * Grows a vector through LargeBufferAllocator over several reallocations. It checks that sampled
 * values survive, that on Linux a buffer this large starts on a 2 MiB boundary, and that shrinking
 * works.
 */
#include "platform/LargeBuffers.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace quillby {
namespace {

constexpr std::size_t kMB = std::size_t{1} << 20;

TEST(LargeBuffers, BuffersKeepTheirValuesAcrossGrowthAndLargeOnesStartOnALargePage) {
    std::vector<std::uint32_t, LargeBufferAllocator<std::uint32_t>> cells;
    for (std::uint32_t i = 0; i < 3'000'000; ++i) {
        cells.push_back(i);
    }
    // The stride samples 31 cells spread over the whole buffer.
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
