// The chase loop: filling the signature tables, and the unions they find.
#include "tableau.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "hash_mix.h"
#include "zero_closure.h"
#include "zero_pass.h"

namespace lossless {

// Each dependency's table is filled, and the unions it finds are run, before
// the next table is started: a lossless input can then stop before most
// tables exist. Rows reached later by a union enter the tables they then
// qualify for on their own (see leave_rekey_rows).
bool tableau::chase() {
  // The partitions go first when their classes stay within a few times the
  // input: the quick search would only spend its budget there. Where they
  // grow larger (a chain's classes grow with its length), the quick search
  // goes first, and the partitions then get as much as the bitmap form's
  // two bits a cell would take.
  const int64_t small_budget = 4 * input_size();
  const int64_t large_budget = std::max(small_budget, static_cast<int64_t>(rows_) * columns_ / 16);
  if (!found_ && settled_by_partitions(small_budget)) return found_;
  if (!found_) {
    if (quick_zero_pass())
      found_ = true;
    else if (large_budget > small_budget && settled_by_partitions(large_budget))
      return found_;
  }
  // Unless the partitions answer, the cells answer distinguished().
  start_cells();
  if (found_) return true;
  if (bitmaps_wanted_) start_bitmaps();
  std::optional<zero_closure> closure;
  if (zero_closure_first && (dense_ || bitmaps_)) {
    closure.emplace(attr_columns_, compressed_lists{x_begin_, x_columns_},
                    compressed_lists{y_begin_, y_columns_}, compressed_lists{uses_begin_, uses_deps_});
    if (seed_zero_closure(*closure)) return found_ = true;
  }
  const int32_t deps = static_cast<int32_t>(x_begin_.size()) - 1;
  for (int32_t d = 0; d < deps && !found_; ++d) {
    if (closure) {
      enter_members(*closure, d);
      continue;
    }
    // Rows that hold every X column are entered here; the X column with
    // the fewest holders lists a superset of them. Rows whose X cells
    // became explicit through a union entered when that happened.
    int32_t fewest = -1;
    bool possible = true;
    for (int32_t i = x_begin_[d]; i < x_begin_[d + 1]; ++i) {
      int32_t c = x_columns_[i];
      if (c >= attr_columns_) {
        possible = false;
        break;
      }
      if (fewest < 0 ||
          column_begin_[c + 1] - column_begin_[c] < column_begin_[fewest + 1] - column_begin_[fewest])
        fewest = c;
    }
    if (!possible) continue;
    // A row that holds a one-column X holds it distinguished, and such a
    // dependency has no table to list.
    auto consider = [&](int32_t r) {
      if (!single_column(d)) {
        if (!explicit_x(r, d)) return;
        // A union may have listed d for r already, when it made an X cell
        // explicit; a repeat costs a little time, never a wrong re-key.
        if (!enterable_dropped_[r] && (enterable_[r].empty() || enterable_[r].back() != d))
          enterable_[r].push_back(d);
      }
      if (enter(r, d) == entry::entered) drain();
    };
    if (fewest < 0) {
      for (int32_t r = 0; r < rows_ && !found_; ++r) consider(r);
    } else {
      for (int32_t i = column_begin_[fewest]; i < column_begin_[fewest + 1] && !found_; ++i)
        consider(column_rows_[i]);
    }
  }
  drain();
  return found_;
}

// The chase then starts from the closure's cells. Each dependency's first
// member stands in zero_rep_ from the start, so that a row reaching X all
// distinguished through a union meets it whichever table is being filled.
bool tableau::seed_zero_closure(zero_closure& closure) {
  if (bitmaps_) {
    if (closure.run(zero_cells_, zero_count_)) return true;
  } else {
    bit_matrix cells;
    cells.assign(rows_, attr_columns_);
    for (int32_t r = 0; r < rows_; ++r)
      for (int32_t i = row_begin_[r]; i < row_begin_[r + 1]; ++i) cells.set(r, row_columns_[i]);
    if (closure.run(cells, zero_count_)) return true;
    for (int32_t r = 0; r < rows_; ++r)
      for (int32_t c = 0; c < attr_columns_; ++c)
        if (cells.test(r, c)) dense_cells_[dense_index(r, c)] = c;
  }
  for (size_t d = 0; d < zero_rep_.size(); ++d) zero_rep_[d] = closure.first_member(static_cast<int32_t>(d));
  return false;
}

// Before any union only distinguished cells are explicit, so the closure's
// members are the only rows with a signature. A settled dependency's
// members agree on Y already.
void tableau::enter_members(const zero_closure& closure, int32_t dep) {
  if (closure.first_member(dep) < 0 || closure.settled(dep)) return;
  for (int32_t r : closure.members(dep)) {
    if (found_) return;
    if (enter(r, dep) == entry::entered) drain();
  }
}

// A lossless input usually shows itself through distinguished cells alone,
// at a fraction of the chase's cost; the budget keeps what a lossy input
// spends here to a small multiple of its size.
bool tableau::quick_zero_pass() const {
  const int64_t size = input_size();
  // Chains are followed in linear time from one end; which end depends on
  // the order of their dependencies, so both are tried, each first with a
  // quarter of its budget, so that the wrong end is given up early.
  const int64_t budget = zero_pass_budget * size;
  auto search = [this] {
    return zero_pass(attr_columns_, compressed_lists{row_begin_, row_columns_},
                     compressed_lists{column_begin_, column_rows_}, compressed_lists{x_begin_, x_columns_},
                     compressed_lists{y_begin_, y_columns_}, compressed_lists{uses_begin_, uses_deps_});
  };
  zero_pass forwards = search();
  if (forwards.finds_complete_row(budget / 4, false)) return true;
  if (forwards.exhausted()) return false;
  {
    zero_pass backwards = search();
    if (backwards.finds_complete_row(budget / 4, true)) return true;
    if (backwards.exhausted()) return false;
    if (backwards.go_on(budget - budget / 4)) return true;
    if (backwards.exhausted()) return false;
  }
  return forwards.go_on(budget - budget / 4);
}

int64_t tableau::input_size() const {
  return static_cast<int64_t>(row_columns_.size() + x_columns_.size() + y_columns_.size()) + rows_;
}

// With one-column left sides only, the rows' partitions give the whole
// fixpoint at a cost that follows its classes instead of its cells; where
// those would outgrow the cells' own budget (a long chain's classes grow
// with its length), the cells are chased instead.
bool tableau::settled_by_partitions(int64_t budget) {
  if (!partitions_first || rows_ == 0) return false;
  const int32_t deps = static_cast<int32_t>(x_begin_.size()) - 1;
  for (int32_t d = 0; d < deps; ++d)
    if (!single_column(d)) return false;
  partitions_.emplace(rows_, attr_columns_, columns_, compressed_lists{column_begin_, column_rows_},
                      compressed_lists{x_begin_, x_columns_}, compressed_lists{y_begin_, y_columns_});
  switch (partitions_->run(budget)) {
    case partition_chase::outcome::lossless:
      found_ = true;
      return true;
    case partition_chase::outcome::lossy:
      return true;
    case partition_chase::outcome::gave_up:
      break;
  }
  partitions_.reset();
  return false;
}

// The newest union first: the cells it changes are the ones the next
// unions look at, and the stack stays as short as the chase's frontier.
void tableau::drain() {
  while (!work_.empty() && !found_) {
    pending_union u = work_.back();
    work_.pop_back();
    unite(u);
  }
}

// A left side all distinguished needs no hash (see enter), and it is the
// commonest case when the fixpoint is large, so it is ruled out first.
bool tableau::signature(int32_t row, int32_t dep, uint64_t& hash, bool& all_zero) const {
  all_zero = true;
  int32_t i = x_begin_[dep];
  for (; i < x_begin_[dep + 1]; ++i) {
    const int32_t cls = class_of(row, x_columns_[i]);
    if (cls < 0) return false;
    if (!is_zero(cls)) break;
  }
  if (i == x_begin_[dep + 1]) return true;
  all_zero = false;
  hash = hash_mix(static_cast<uint64_t>(dep));
  for (i = x_begin_[dep]; i < x_begin_[dep + 1]; ++i) {
    const int32_t cls = class_of(row, x_columns_[i]);
    if (cls < 0) return false;
    hash = hash_mix(hash ^ static_cast<uint64_t>(cls));
  }
  return true;
}

bool tableau::same_signature(int32_t a, int32_t b, int32_t dep) const {
  for (int32_t i = x_begin_[dep]; i < x_begin_[dep + 1]; ++i)
    if (class_of(a, x_columns_[i]) != class_of(b, x_columns_[i])) return false;
  return true;
}

// Rows whose X cells are all distinguished keep that signature for good (a
// distinguished cell never changes class), so they are never re-keyed; the
// first of them stands for the others in zero_rep_ instead of in the table,
// which spares the commonest lookup of a chase with a large fixpoint. A
// dependency with one X column meets its class's root row instead (see
// single_column_dep_).
tableau::entry tableau::enter(int32_t row, int32_t dep) {
  int32_t other = -1;
  bool all_zero;
  if (single_column(dep)) {
    const int32_t cls = class_of(row, x_columns_[x_begin_[dep]]);
    if (cls < 0) return entry::no_signature;
    all_zero = is_zero(cls);
    if (!all_zero) other = nodes_[cls].row;
  } else {
    uint64_t hash;
    if (!signature(row, dep, hash, all_zero)) return entry::no_signature;
    if (!all_zero) {
      const signature_table::entry* rep =
          signatures_.find(hash, dep, [&](int32_t o) { return o == row || same_signature(row, o, dep); });
      if (!rep) {
        signatures_.insert(hash, dep, row);
        return entry::entered;
      }
      other = rep->row;
    }
  }
  if (all_zero) {
    other = zero_rep_[dep];
    if (other < 0) {
      zero_rep_[dep] = row;
      return entry::entered;
    }
  }
  if (other == row) return entry::there_already;
  for (int32_t i = y_begin_[dep]; i < y_begin_[dep + 1]; ++i) {
    const int32_t c = y_columns_[i];
    const int32_t a = class_of(row, c);
    if (a < 0 || a != class_of(other, c)) work_.push_back({c, row, other});
  }
  return entry::entered;
}

void tableau::unite(const pending_union& u) {
  if (u.row_a == u.row_b) return;
  const int32_t c = u.column;
  int32_t a = class_of(u.row_a, c), b = class_of(u.row_b, c);
  if (a >= 0 && a == b) return;
  // An implicit cell joining the distinguished class needs no node.
  if ((a < 0 && b >= 0 && is_zero(b)) || (b < 0 && a >= 0 && is_zero(a))) {
    const int32_t row = a < 0 ? u.row_a : u.row_b;
    set_zero(row, c);
    enter_with_new_cell(row, c);
    return;
  }
  // A cell with a class is looked up once: a and b are roots already.
  int32_t keep = a >= 0 ? a : find(materialize(u.row_a, c));
  int32_t gone = b >= 0 ? b : find(materialize(u.row_b, c));
  if (keep == gone) return;
  // The distinguished class always stays: each cell joins it at most once,
  // so re-keying the other side there costs no more than smaller-into-larger.
  if (is_zero(gone) || (!is_zero(keep) && class_size(keep) < class_size(gone))) std::swap(keep, gone);

  // The gone class's rows see a new class in column c. A kept class of one
  // own cell was implicit until now, so its row is new to the tables too.
  rekey_.clear();
  int32_t n = gone;
  if (wide_uses(c) > 0) {
    do {
      rekey_.push_back(nodes_[n].row);
      n = nodes_[n].next;
    } while (n != gone);
    if (!is_zero(keep) && class_size(keep) == 1) rekey_.push_back(nodes_[keep].row);
  }
  leave_rekey_rows(c);
  const int32_t gone_row = nodes_[gone].row;

  if (is_zero(keep)) {
    n = gone;
    do {
      const int32_t next = nodes_[n].next;
      set_zero(nodes_[n].row, c);
      forget_node(nodes_[n].row, c);
      nodes_[n].next = free_node_;
      free_node_ = n;
      n = next;
    } while (n != gone);
  } else {
    nodes_[keep].parent += nodes_[gone].parent;
    nodes_[gone].parent = keep;
    std::swap(nodes_[keep].next, nodes_[gone].next);
  }
  enter_rekeyed();
  // The gone class's rows agree on Y with its root's row already.
  if (single_column_dep_[c] >= 0) enter(gone_row, single_column_dep_[c]);
}

// Takes every row of rekey_ out of the tables whose X holds column, and
// records in rekeyed_ where it stood, for enter_rekeyed() to put it back
// under its new signature. Walks whichever list is shorter: the row's
// enterable dependencies or the column's.
void tableau::leave_rekey_rows(int32_t column) {
  rekeyed_.clear();
  const int32_t uses = wide_uses(column);
  if (uses == 0) return;
  for (int32_t r : rekey_) {
    auto leave = [&](int32_t d) {
      if (single_column(d)) return;
      uint64_t hash;
      bool all_zero;  // never: the row's cell in column is not distinguished yet
      if (!signature(r, d, hash, all_zero)) return;
      signatures_.erase(hash, d, r);
      rekeyed_.push_back({r, d});
    };
    if (enterable_dropped_[r] || static_cast<size_t>(uses) <= enterable_[r].size()) {
      for (int32_t i = uses_begin_[column]; i < uses_begin_[column + 1]; ++i) leave(uses_deps_[i]);
    } else {
      for (int32_t d : enterable_[r])
        if (x_holds(d, column)) leave(d);
    }
  }
}

void tableau::enter_rekeyed() {
  for (auto [r, d] : rekeyed_) enter(r, d);
}

}  // namespace lossless
