#include "signature_table.h"

#include <gtest/gtest.h>

namespace lossless {

namespace {

const signature_table::entry* find_row(const signature_table& t, uint64_t hash, int32_t dep, int32_t row) {
  return t.find(hash, dep, [&](int32_t r) { return r == row; });
}

// Equal hashes of different dependencies or rows stay apart, and erasing
// one entry leaves the others reachable past its tombstone.
TEST(SignatureTable, EntriesSharingAHash) {
  signature_table t;
  t.insert(5, 0, 10);
  t.insert(5, 0, 11);
  t.insert(5, 1, 12);
  EXPECT_NE(find_row(t, 5, 0, 11), nullptr);
  EXPECT_EQ(find_row(t, 5, 1, 10), nullptr);  // another dependency's row
  t.erase(5, 0, 10);
  EXPECT_EQ(find_row(t, 5, 0, 10), nullptr);
  ASSERT_NE(find_row(t, 5, 0, 11), nullptr);
  EXPECT_EQ(find_row(t, 5, 0, 11)->row, 11);
  EXPECT_NE(find_row(t, 5, 1, 12), nullptr);
  t.erase(6, 0, 10);  // absent: nothing happens
  EXPECT_EQ(t.live(), 2u);
}

// Many inserts and erases: tombstones are dropped as the table rehashes,
// and what is live stays findable.
TEST(SignatureTable, ChurnKeepsLiveEntries) {
  signature_table t;
  for (int32_t i = 0; i < 20000; ++i) {
    t.insert(static_cast<uint64_t>(i) * 0x9e3779b97f4a7c15ULL, 0, i);
    if (i >= 10) t.erase(static_cast<uint64_t>(i - 10) * 0x9e3779b97f4a7c15ULL, 0, i - 10);
  }
  EXPECT_EQ(t.live(), 10u);
  for (int32_t i = 19990; i < 20000; ++i)
    EXPECT_NE(find_row(t, static_cast<uint64_t>(i) * 0x9e3779b97f4a7c15ULL, 0, i), nullptr) << i;
  EXPECT_EQ(find_row(t, 0, 0, 0), nullptr);
}

}  // namespace

}  // namespace lossless
