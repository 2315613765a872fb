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
// the chase still has to merge. Cost: for each cell set, one test per
// dependency whose X holds its column; memory two bits per cell and the
// members of the unsettled dependencies.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "bit_matrix.h"
#include "zero_pass.h"

class zero_closure {
 public:
  // columns: the rows holding each attribute column; left, right and uses
  // as for zero_pass (columns from attr_columns on are names no sub-schema
  // holds, never distinguished).
  zero_closure(int32_t attr_columns, compressed_lists columns, compressed_lists left, compressed_lists right,
               compressed_lists uses);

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
  bool member(int32_t row, int32_t dep) const;
  void mark(int32_t row, int32_t column);
  void join(int32_t row, int32_t dep);
  void settle_row(int32_t row);
  void settle_narrow_row(int32_t row);

  int32_t attr_columns_;
  compressed_lists columns_, left_, right_, uses_;
  bit_matrix* cells_ = nullptr;
  std::vector<int32_t>* count_ = nullptr;
  // Cells whose dependencies have been looked at: a row joins a dependency
  // when the last of its X cells is, so it joins each one once.
  bit_matrix done_;
  bool narrow_ = false;                    // at most 64 attribute columns: one word per row
  std::vector<uint64_t> x_mask_, y_mask_;  // per dependency, when narrow
  std::vector<int32_t> first_, missing_;  // missing: Y columns no member has distinguished
  std::vector<char> right_zero_;          // per item of right, whether some member has it distinguished
  std::vector<std::vector<int32_t>> members_;
  std::vector<int32_t> dirty_;  // rows with cells set but not done, each once
  std::vector<char> queued_;
  bool found_ = false;
};
