#include "chunked_vector.h"

#include <gtest/gtest.h>

namespace lossless {

namespace {

// Across block boundaries every element keeps its value, past the first
// block its address too, and a copy is independent of the original.
TEST(ChunkedVector, KeepsElementsInPlaceAcrossBlocks) {
  chunked_vector<int> v;
  const int n = 3 * 65536 + 5;
  for (int i = 0; i < n; ++i) v.push_back(i * 7);
  const int* boundary = &v[65536];
  for (int i = 0; i < 1000; ++i) v.push_back(i);
  EXPECT_EQ(boundary, &v[65536]);
  ASSERT_EQ(v.size(), static_cast<size_t>(n + 1000));
  for (int i = 0; i < n; ++i) ASSERT_EQ(v[i], i * 7) << i;
  chunked_vector<int> copy = v;
  copy[65535] = -1;
  EXPECT_EQ(v[65535], 65535 * 7);
  EXPECT_EQ(copy.size(), v.size());
}

}  // namespace

}  // namespace lossless
