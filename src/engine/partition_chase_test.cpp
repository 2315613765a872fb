#include "partition_chase.h"

#include <gtest/gtest.h>

#include <vector>

namespace lossless {

namespace {

// A small input as lists: every row's attribute columns, and dependencies
// of one left column each.
struct lists {
  std::vector<int32_t> column_begin, column_rows, left_begin, left, right_begin, right;
  compressed_lists columns() const { return {column_begin, column_rows}; }
  compressed_lists lefts() const { return {left_begin, left}; }
  compressed_lists rights() const { return {right_begin, right}; }
};

lists make(int32_t attr_columns, const std::vector<std::vector<int32_t>>& rows_of_column,
           const std::vector<std::pair<int32_t, std::vector<int32_t>>>& deps) {
  lists l;
  l.column_begin.push_back(0);
  for (int32_t c = 0; c < attr_columns; ++c) {
    l.column_rows.insert(l.column_rows.end(), rows_of_column[c].begin(), rows_of_column[c].end());
    l.column_begin.push_back(static_cast<int32_t>(l.column_rows.size()));
  }
  l.left_begin.push_back(0);
  l.right_begin.push_back(0);
  for (const auto& [x, ys] : deps) {
    l.left.push_back(x);
    l.left_begin.push_back(static_cast<int32_t>(l.left.size()));
    l.right.insert(l.right.end(), ys.begin(), ys.end());
    l.right_begin.push_back(static_cast<int32_t>(l.right.size()));
  }
  return l;
}

}  // namespace

// Columns 0 and 1 lead to each other, so they end with one partition: rows
// 0 and 1 agree on column 0 (both hold it), hence on 1, where row 1 holds
// the distinguished symbol; row 2 joins column 1's class through column 2.
TEST(PartitionChase, ColumnsOnACycleShareTheirPartition) {
  // Rows: 0 = {0, 2}, 1 = {0, 1}, 2 = {2}.
  const lists l = make(3, {{0, 1}, {1}, {0, 2}}, {{0, {1}}, {1, {0}}, {2, {1}}});
  partition_chase p(3, 3, 3, l.columns(), l.lefts(), l.rights());
  ASSERT_EQ(p.run(1000), partition_chase::outcome::lossless);
}

TEST(PartitionChase, CellsOfALossyFixpoint) {
  // Rows: 0 = {0}, 1 = {0, 1}, 2 = {2}; 0 -> 1 and 2 -> 0. Column 3 is a
  // name no sub-schema holds.
  const lists l = make(3, {{0, 1}, {1}, {2}}, {{0, {1, 3}}, {2, {0}}});
  partition_chase p(3, 3, 4, l.columns(), l.lefts(), l.rights());
  ASSERT_EQ(p.run(1000), partition_chase::outcome::lossy);
  const bool expected[3][4] = {
      {true, true, false, false}, {true, true, false, false}, {false, false, true, false}};
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(p.distinguished(r, c), expected[r][c]) << r << "," << c;
}

// A chain's classes grow with its length: past the budget the partitions
// give up, and the caller chases the cells instead.
TEST(PartitionChase, GivesUpPastItsBudget) {
  const int32_t n = 200;
  std::vector<std::vector<int32_t>> rows_of_column(n + 1);
  std::vector<std::pair<int32_t, std::vector<int32_t>>> deps;
  for (int32_t i = 0; i < n; ++i) {
    rows_of_column[i].push_back(i);
    rows_of_column[i + 1].push_back(i);
    if (i != n / 2) deps.push_back({i, {i + 1}});
  }
  const lists l = make(n + 1, rows_of_column, deps);
  partition_chase small(n, n + 1, n + 1, l.columns(), l.lefts(), l.rights());
  EXPECT_EQ(small.run(100), partition_chase::outcome::gave_up);
  partition_chase enough(n, n + 1, n + 1, l.columns(), l.lefts(), l.rights());
  EXPECT_EQ(enough.run(n * n), partition_chase::outcome::lossy);
  EXPECT_TRUE(enough.distinguished(0, n / 2));
  EXPECT_FALSE(enough.distinguished(0, n / 2 + 1));
}

}  // namespace lossless
