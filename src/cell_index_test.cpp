#include "cell_index.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Keys that share their low bits collide in a small table; growth must keep
// every one of them reachable.
TEST(CellIndex, KeepsEveryKeyThroughGrowth) {
  cell_index index;
  std::map<uint64_t, int32_t> expected;
  for (int32_t i = 0; i < 5000; ++i) {
    const uint64_t key = static_cast<uint64_t>(i % 70) << 32 | static_cast<uint64_t>(i * 64);
    expected[key] = index.insert(key, i);
  }
  for (const auto& [key, node] : expected) EXPECT_EQ(index.find(key), node) << key;
  EXPECT_EQ(index.find(uint64_t{99} << 32), -1);
}

TEST(CellIndex, InsertKeepsAndPutReplaces) {
  cell_index index;
  EXPECT_EQ(index.find(7), -1);
  EXPECT_EQ(index.insert(7, 1), 1);
  EXPECT_EQ(index.insert(7, 2), 1);  // the first node stays
  index.put(7, 3);
  EXPECT_EQ(index.find(7), 3);
  index.put(8, 4);  // put inserts too
  EXPECT_EQ(index.find(8), 4);
  EXPECT_EQ(index.insert(0, 5), 5);  // key 0 is a key like any other
  EXPECT_EQ(index.find(0), 5);
}

}  // namespace
