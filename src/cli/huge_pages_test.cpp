#include "huge_pages.h"

#include <gtest/gtest.h>

#include <vector>

TEST(HugePages, WholePagesInsideABlock) {
  const uintptr_t mb2 = huge_page_bytes;
  struct {
    uintptr_t start;
    size_t bytes;
    uintptr_t begin, end;
  } cases[] = {
      {0, 2 * mb2, 0, 2 * mb2},                  // aligned at both ends
      {16, 2 * mb2, mb2, 2 * mb2},               // malloc's header in front
      {mb2 - 1, mb2 + 1, mb2, 2 * mb2},          // ends exactly on a boundary
      {mb2 + 16, mb2, 2 * mb2, 2 * mb2},         // straddles one boundary: none whole
      {3 * mb2 + 8, 5 * mb2, 4 * mb2, 8 * mb2},  // the tail beyond 8 MiB is not whole
  };
  for (const auto& c : cases) {
    const page_range r = huge_pages_inside(c.start, c.bytes);
    EXPECT_EQ(r.begin, c.begin) << c.start << "+" << c.bytes;
    EXPECT_EQ(r.end, c.end) << c.start << "+" << c.bytes;
  }
}

// The executables' operator new hands out large blocks with advice applied;
// the memory must be as usable as any other, to its last byte.
TEST(HugePages, LargeBlocksAreOrdinaryMemory) {
  for (size_t bytes : {large_block_bytes - 1, large_block_bytes, 3 * large_block_bytes + 5}) {
    std::vector<unsigned char> block(bytes, 0xA5);
    block.back() = 1;
    EXPECT_EQ(block.front(), 0xA5);
    EXPECT_EQ(block.back(), 1);
  }
}
