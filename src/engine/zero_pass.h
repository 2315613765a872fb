// A quick search for a row that the chase makes all-distinguished, using
// distinguished cells alone.
//
// Two rows whose X cells are all distinguished agree on X, so for X->Y the
// cells of Y that either row has distinguished become distinguished in
// both. Every cell this pass marks is therefore distinguished at the
// chase's fixpoint too: when it completes a row, the decomposition is
// lossless. It never equates own symbols, so it may miss a lossless
// decomposition; the full chase then decides. The pass follows one row
// deep before the next (a stack of new cells), which lets chains finish in
// time linear in their length, and it gives up after a work budget, so a
// lossy input pays at most that.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "compressed_lists.h"

namespace lossless {

class zero_pass {
 public:
  // rows: each row's sorted attribute columns (0 to attr_columns - 1);
  // columns: the rows of each attribute column; left and right: each dependency's sorted columns, where
  // columns from attr_columns on are names no sub-schema holds; uses: for each column, the dependencies whose
  // left side holds it.
  zero_pass(int32_t attr_columns, compressed_lists rows, compressed_lists columns, compressed_lists left,
            compressed_lists right, compressed_lists uses);

  // Whether some row ends all-distinguished within about budget steps;
  // false means "not found", not "lossy". Dependencies are started in
  // their order, or backwards. Call once per object.
  bool finds_complete_row(int64_t budget, bool backwards);
  // Goes on where finds_complete_row stopped, with budget more steps.
  bool go_on(int64_t budget);
  // Whether the search stopped because nothing was left to do: its cells
  // are then the whole fixpoint of the rule, which is the same whatever the
  // order, so a search in the other direction would find no complete row
  // either.
  bool exhausted() const { return exhausted_; }

 private:
  bool has(int32_t row, int32_t column) const;
  void mark(int32_t row, int32_t column);
  bool left_side_held(int32_t row, int32_t dep) const;
  void join(int32_t row, int32_t dep);
  void step();
  std::span<const int32_t> holders_of(int32_t dep) const;
  void spend(int64_t steps) { budget_ -= steps; }
  bool stop() const { return found_ || budget_ < 0; }

  // marked: cell (a, b) is newly distinguished; build: dependency a meets
  // its b-th first holder; share: dependency a's c-th member gets right
  // side column b's distinguished cell.
  struct task {
    enum kind_type : int32_t { marked, build, share } kind;
    int32_t a, b, c;
  };

  int32_t attr_columns_;
  compressed_lists rows_, columns_, left_, right_, uses_;
  // Distinguished cells beyond the rows' own: open addressing over
  // row << 32 | column, plus one, so that 0 marks an empty slot.
  std::vector<uint64_t> marked_;
  size_t marked_count_ = 0;
  std::vector<int32_t> count_;                 // distinguished cells per row
  std::vector<std::vector<int32_t>> members_;  // per dependency, rows whose X is distinguished
  std::vector<bool> right_marked_;             // per item of right: whether some member has the cell
  std::vector<bool> built_;                    // per dependency, whether it has met its first holders
  std::vector<int32_t> all_rows_;
  std::vector<task> tasks_;  // a stack
  int64_t budget_ = 0;
  int32_t next_dep_ = 0;  // dependencies started so far, in the chosen direction
  bool backwards_ = false;
  bool found_ = false;
  bool exhausted_ = false;
};

}  // namespace lossless
