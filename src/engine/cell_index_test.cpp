#include "cell_index.h"

#include <gtest/gtest.h>

#include <map>

namespace lossless {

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

// Erasing from the middle of a run of colliding keys must leave every other
// key of the run reachable, the erased ones absent, and the table usable for
// keys inserted afterwards.
TEST(CellIndex, EraseKeepsTheOthersReachable) {
  cell_index index;
  std::map<uint64_t, int32_t> expected;
  for (int32_t i = 0; i < 3000; ++i) {
    const uint64_t key = static_cast<uint64_t>(i % 50) << 32 | static_cast<uint64_t>(i);
    expected[key] = index.insert(key, i);
  }
  int32_t step = 0;
  for (auto it = expected.begin(); it != expected.end();) {
    if (++step % 3 == 0) {
      index.erase(it->first);
      EXPECT_EQ(index.find(it->first), -1) << it->first;
      it = expected.erase(it);
    } else {
      ++it;
    }
  }
  index.erase(uint64_t{77} << 32);  // absent: nothing changes
  for (int32_t i = 3000; i < 4000; ++i) expected[static_cast<uint64_t>(i)] = index.insert(i, i);
  for (const auto& [key, node] : expected) EXPECT_EQ(index.find(key), node) << key;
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

}  // namespace lossless
