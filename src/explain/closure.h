// What a set of dependencies implies, over tableau columns (ints): the
// closure of a set of columns, whether the projections onto the
// sub-schemas imply each dependency (the polynomial preservation test,
// which never computes the closure of the projected sets), and a minimal
// key.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class dependency_closure {
 public:
  // Dependency d is left[d] -> right[d]; every column is below columns.
  dependency_closure(int32_t columns, std::vector<std::vector<int32_t>> left,
                     std::vector<std::vector<int32_t>> right);

  // The columns that seed implies, seed included, each once, in the order
  // found. Costs about the size of the dependencies it fires, not of all of
  // them. Keeps scratch state, so one object serves one thread.
  std::vector<int32_t> closure(std::span<const int32_t> seed) const { return closure(seed, {}, 0); }

  // The same, but may stop as soon as the closure holds `wanted` columns c
  // with wanted_mask[c] set: the caller asks only about those.
  std::vector<int32_t> closure(std::span<const int32_t> seed, std::span<const char> wanted_mask,
                               size_t wanted) const;

  int32_t columns() const { return columns_; }
  const std::vector<std::vector<int32_t>>& left() const { return left_; }
  const std::vector<std::vector<int32_t>>& right() const { return right_; }

 private:
  int32_t columns_;
  std::vector<std::vector<int32_t>> left_, right_;
  std::vector<std::vector<int32_t>> uses_;  // per column, the dependencies whose left side holds it
  std::vector<int32_t> left_size_;          // distinct columns of each left side
  // Generation-stamped scratch: a column is in the closure when
  // reached_[c] == generation_; a dependency's missing count is valid when
  // seen_[d] == generation_.
  mutable std::vector<uint32_t> reached_, seen_;
  mutable std::vector<int32_t> missing_;
  mutable uint32_t generation_ = 0;
};

// The indexes of the dependencies that the union of the projections of all
// dependencies onto the sub-schemas does not imply. subschemas lists each
// sub-schema's columns.
std::vector<int32_t> not_preserved(const dependency_closure& f,
                                   const std::vector<std::vector<int32_t>>& subschemas);
// The same, testing only the given lines, in their order. More
// sub-schemas only add projected dependencies, so a repaired list need test
// only the lines its original missed.
std::vector<int32_t> not_preserved(const dependency_closure& f,
                                   const std::vector<std::vector<int32_t>>& subschemas,
                                   const std::vector<int32_t>& lines);

// Drops columns of 0 .. attributes - 1 in order while the closure of the
// rest still holds all of them; what is left is a key of the attribute
// list no column of which can be dropped.
std::vector<int32_t> minimal_key(const dependency_closure& f, int32_t attributes);

// Whether the closure of key holds every column below attributes.
bool covers(const dependency_closure& f, std::span<const int32_t> key, int32_t attributes);
