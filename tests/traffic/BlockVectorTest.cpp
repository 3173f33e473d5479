#include "traffic/BlockVector.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace quillby::traffic {
namespace {

// Values across several blocks are reached by index and in order, and a cleared list is filled
// again from its start.
TEST(BlockVectorTest, HoldsValuesAcrossBlocksInOrderAndRefillsAfterClear) {
    BlockVector<int, 4> list;
    for (int i = 0; i < 11; ++i) {
        list.push_back(i * 10);
    }
    ASSERT_EQ(list.size(), 11U);
    EXPECT_EQ(list[0], 0);
    EXPECT_EQ(list[4], 40);
    EXPECT_EQ(list.back(), 100);
    std::vector<int> expected(11);
    std::iota(expected.begin(), expected.end(), 0);
    for (int& value : expected) {
        value *= 10;
    }
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), expected);
    EXPECT_EQ(list.end() - list.begin(), 11);

    const std::size_t held = list.memoryUsage();
    list.clear();
    EXPECT_TRUE(list.empty());
    list.push_back(7);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), std::vector<int>{7});
    EXPECT_EQ(list.memoryUsage(), held); // the blocks are kept for the values added next
}

} // namespace
} // namespace quillby::traffic
