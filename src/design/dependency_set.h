// The vocabulary of the workbench: a set of names is the ascending list of
// its column indexes, without repeats, and a dependency is two such sets.
// Columns are those of the explanation's tableau: the attribute list
// first, then the names that only dependencies mention.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lossless {

using column_set = std::vector<int32_t>;

struct column_dependency {
  column_set left, right;
  friend bool operator==(const column_dependency&, const column_dependency&) = default;
};

// Ascending and without repeats, whatever order and repeats it came with.
inline column_set make_set(column_set columns) {
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return columns;
}

inline bool is_subset(const column_set& part, const column_set& whole) {
  return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

inline column_set set_union(const column_set& a, const column_set& b) {
  column_set out;
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

inline column_set set_difference(const column_set& a, const column_set& b) {
  column_set out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

inline column_set set_intersection(const column_set& a, const column_set& b) {
  column_set out;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

inline bool contains(const column_set& set, int32_t column) {
  return std::binary_search(set.begin(), set.end(), column);
}

}  // namespace lossless
