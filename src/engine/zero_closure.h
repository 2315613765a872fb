// The distinguished cells that distinguished cells alone imply, to the
// fixpoint, on one bit per cell.
//
// The rule is zero_pass's: rows whose X cells are all distinguished (the
// dependency's members) agree on X, so a Y cell that one member has
// distinguished is distinguished in every member. zero_pass follows it
// depth first within a budget to find a complete row quickly; this runs it
// to its end, so that the chase can start from the result: a cell set here
// is distinguished at the chase's fixpoint too, and never costs the chase a
// table entry. Afterwards each dependency is either settled (every member
// holds the distinguished symbol in every Y column, so its members need
// nothing more from the chase) or lists its members, whose other Y cells
// the chase still has to merge.
//
// It works a column at a time first: a column's cells are a bit per row,
// a dependency's members are the AND of its X columns, and applying it is
// an OR into each Y column that some member has; a column that grows
// queues the dependencies whose X holds it. Cost per application: a word
// per 64 rows and column of X and Y, which settles a large fixpoint with
// few dependencies in a few passes over the bits. Where the applications
// would go on for long (a chain, whose columns grow one row per pass), it
// stops after a budget (a pass over one column per item of the input) and
// finishes a row at a time (zero_closure_rows.cpp): each cell set then
// costs one test per dependency whose X holds its column. Memory: two more
// bits per cell, and the members of the unsettled dependencies.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "bit_matrix.h"
#include "zero_pass.h"

namespace lossless {

class zero_closure {
 public:
  // left, right and uses as for zero_pass (columns from attr_columns on are
  // names no sub-schema holds, never distinguished).
  zero_closure(int32_t attr_columns, compressed_lists left, compressed_lists right, compressed_lists uses);

  // The column passes may spend this many times the input's items in
  // passes over one column, before the rest is done a row at a time. Tests
  // set it to 0 to reach the row-at-a-time path on small inputs.
  static inline int64_t column_budget = 1;

  // cells holds the distinguished cells (rows x attr_columns) and count
  // their number per row; both are extended to the fixpoint, or until some
  // row is complete. Answers whether one is. Call once per object.
  bool run(bit_matrix& cells, std::vector<int32_t>& count);

  // After run: a member of dep, or -1 when it has none.
  int32_t first_member(int32_t dep) const { return first_[dep]; }
  bool settled(int32_t dep) const { return missing_[dep] == 0; }
  // Every member of an unsettled dependency, each once.
  std::span<const int32_t> members(int32_t dep) const { return members_[dep]; }

 private:
  bool usable(int32_t dep) const;
  void list_right_uses();
  compressed_lists right_uses() const { return {right_uses_begin_, right_uses_items_}; }
  uint64_t* column(int32_t c) { return by_column_.data() + static_cast<size_t>(c) * column_words_; }
  bool members_by_column(int32_t dep);
  bool apply(int32_t dep);
  bool run_columns();
  void columns_to_rows();
  void describe_fixpoint();
  // The rows of scratch_ (a dependency's members), until a row is complete.
  template <typename Visit>
  void for_each_member(Visit visit) const {
    for (size_t w = 0; w < column_words_ && !found_; ++w)
      for (uint64_t bits = scratch_[w]; bits && !found_; bits &= bits - 1)
        visit(static_cast<int32_t>(w * 64) + std::countr_zero(bits));
  }

  bool member(int32_t row, int32_t dep) const;
  void mark(int32_t row, int32_t column);
  void queue(int32_t row);
  void join(int32_t row, int32_t dep);
  void share(int32_t dep, int32_t right_item);
  void run_rows();
  void settle_row(int32_t row);
  void settle_narrow_row(int32_t row);
  void share_gained(int32_t row, int32_t column);

  int32_t attr_columns_, rows_ = 0;
  compressed_lists left_, right_, uses_;
  std::vector<int32_t> right_uses_begin_, right_uses_items_;  // the dependencies whose Y holds each column
  bit_matrix* cells_ = nullptr;
  std::vector<int32_t>* count_ = nullptr;

  // The column form: column c's bit of row r, and one column's worth of
  // scratch for a dependency's members.
  size_t column_words_ = 0;
  std::vector<uint64_t> by_column_, scratch_;
  int64_t budget_ = 0;

  // The row form. Cells whose dependencies have been looked at: a row joins
  // a dependency when the last of its X cells is, so it joins each once.
  bit_matrix done_;
  bool narrow_ = false;                    // at most 64 attribute columns: one word per row
  std::vector<uint64_t> x_mask_, y_mask_;  // per dependency, when narrow
  std::vector<char> right_zero_;           // per item of right, whether some member has it distinguished
  std::vector<int32_t> dirty_;             // rows with cells set but not done, each once
  std::vector<char> queued_;

  std::vector<int32_t> first_, missing_;  // missing: Y columns no member has distinguished
  std::vector<std::vector<int32_t>> members_;
  bool found_ = false;
};

}  // namespace lossless
