#include "tableau.h"

#include <algorithm>
#include <climits>
#include <map>
#include <span>
#include <stdexcept>
#include <utility>

#include "zero_pass.h"

namespace {

uint64_t mix(uint64_t h) {
  h += 0x9e3779b97f4a7c15ULL;
  h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
  h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
  return h ^ (h >> 31);
}

uint64_t cell_key(int32_t row, int32_t column) {
  return static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32 | static_cast<uint32_t>(column);
}

// Turns lists (list i is items[begin[i]..begin[i + 1]]) over targets 0 to
// targets - 1 into, for each target, the lists that hold it, in list order.
void transpose(const std::vector<int32_t>& begin, const std::vector<int32_t>& items, int32_t targets,
               std::vector<int32_t>& target_begin, std::vector<int32_t>& target_lists) {
  target_begin.assign(targets + 1, 0);
  for (int32_t t : items) ++target_begin[t + 1];
  for (int32_t t = 0; t < targets; ++t) target_begin[t + 1] += target_begin[t];
  target_lists.resize(items.size());
  std::vector<int32_t> fill(target_begin.begin(), target_begin.end() - 1);
  for (int32_t list = 0; list + 1 < static_cast<int32_t>(begin.size()); ++list)
    for (int32_t i = begin[list]; i < begin[list + 1]; ++i) target_lists[fill[items[i]]++] = list;
}

// Rows, cells and dependencies are counted in int32_t; an input beyond that
// is refused rather than miscounted.
void check_count(size_t n) {
  if (n > static_cast<size_t>(INT32_MAX)) throw std::length_error("too many rows, cells or dependencies");
}

// Sorts items[start..] and drops repeats there, then records where the list
// ends: lists are stored sorted and without repeats, which holds(), the
// signatures and x_holds() rely on.
void close_list(std::vector<int32_t>& items, size_t start, std::vector<int32_t>& begin) {
  std::sort(items.begin() + start, items.end());
  items.erase(std::unique(items.begin() + start, items.end()), items.end());
  check_count(items.size());
  begin.push_back(static_cast<int32_t>(items.size()));
}

struct span_less {
  bool operator()(std::span<const int32_t> a, std::span<const int32_t> b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
  }
};

}  // namespace

void tableau::build(const std::vector<name_id>& attr, int32_t name_count, const id_lists& halmazok,
                    const id_lists& left_sides, const id_lists& right_sides) {
  *this = tableau();
  std::vector<int32_t> column_of(name_count, -1);
  int32_t next_column = 0;
  for (name_id id : attr) column_of[id] = next_column++;
  attr_columns_ = next_column;
  check_count(halmazok.size());
  check_count(left_sides.size());
  rows_ = static_cast<int32_t>(halmazok.size());

  row_begin_.assign(1, 0);
  for (size_t r = 0; r < halmazok.size(); ++r) {
    const size_t start = row_columns_.size();
    for (name_id id : halmazok[r])
      if (column_of[id] >= 0) row_columns_.push_back(column_of[id]);
    close_list(row_columns_, start, row_begin_);
  }

  auto column_id = [&](name_id id) {
    if (column_of[id] < 0) column_of[id] = next_column++;
    return column_of[id];
  };
  auto append_side = [&](std::span<const name_id> side, std::vector<int32_t>& begin,
                         std::vector<int32_t>& items) {
    const size_t start = items.size();
    for (name_id id : side) items.push_back(column_id(id));
    close_list(items, start, begin);
  };
  x_begin_.assign(1, 0);
  y_begin_.assign(1, 0);
  for (size_t d = 0; d < left_sides.size(); ++d) {
    append_side(left_sides[d], x_begin_, x_columns_);
    append_side(right_sides[d], y_begin_, y_columns_);
  }
  columns_ = next_column;
  merge_equal_left_sides();

  transpose(x_begin_, x_columns_, columns_, uses_begin_, uses_deps_);
  transpose(row_begin_, row_columns_, attr_columns_, column_begin_, column_rows_);

  dense_ = static_cast<int64_t>(rows_) * columns_ <= max_dense_cells;
  if (dense_) {
    dense_cells_.assign(static_cast<size_t>(rows_) * columns_, -1);
    for (int32_t r = 0; r < rows_; ++r)
      for (int32_t i = row_begin_[r]; i < row_begin_[r + 1]; ++i)
        dense_cells_[dense_index(r, row_columns_[i])] = row_columns_[i];
  }

  // Node c is the class of column c's distinguished cells.
  nodes_.reserve(attr_columns_);
  for (int32_t c = 0; c < attr_columns_; ++c)
    nodes_.push_back({c, column_begin_[c + 1] - column_begin_[c], c, -1});

  zero_bits_.resize(rows_);
  bitmap_threshold_ = std::max(min_bitmap_zeros, attr_columns_ / 128);
  enterable_.resize(rows_);
  enterable_dropped_.resize(rows_);
  zero_count_.resize(rows_);
  for (int32_t r = 0; r < rows_; ++r) {
    zero_count_[r] = row_begin_[r + 1] - row_begin_[r];
    if (zero_count_[r] == attr_columns_) found_ = true;
  }
}

// X->Y and X->Z chase as X->YZ: rows that agree on X agree on both. One
// table per distinct X then serves every dependency with that left side.
void tableau::merge_equal_left_sides() {
  const int32_t deps = static_cast<int32_t>(x_begin_.size()) - 1;
  std::map<std::span<const int32_t>, int32_t, span_less> group_of;
  std::vector<std::vector<int32_t>> rights;
  std::vector<int32_t> x_begin{0}, x_columns;
  for (int32_t d = 0; d < deps; ++d) {
    std::span<const int32_t> x(x_columns_.data() + x_begin_[d], x_columns_.data() + x_begin_[d + 1]);
    auto [it, fresh] = group_of.try_emplace(x, static_cast<int32_t>(rights.size()));
    if (fresh) {
      rights.emplace_back();
      x_columns.insert(x_columns.end(), x.begin(), x.end());
      x_begin.push_back(static_cast<int32_t>(x_columns.size()));
    }
    std::vector<int32_t>& y = rights[it->second];
    y.insert(y.end(), y_columns_.begin() + y_begin_[d], y_columns_.begin() + y_begin_[d + 1]);
  }
  if (static_cast<int32_t>(rights.size()) == deps) return;
  // The spans in group_of point into x_columns_, so it is replaced last.
  y_begin_.assign(1, 0);
  y_columns_.clear();
  for (std::vector<int32_t>& y : rights) {
    const size_t start = y_columns_.size();
    y_columns_.insert(y_columns_.end(), y.begin(), y.end());
    close_list(y_columns_, start, y_begin_);
  }
  group_of.clear();
  x_begin_ = std::move(x_begin);
  x_columns_ = std::move(x_columns);
}

// Each dependency's table is filled, and the unions it finds are run, before
// the next table is started: a lossless input can then stop before most
// tables exist. Rows reached later by a union enter the tables they then
// qualify for on their own (see leave_rekey_rows).
bool tableau::chase() {
  if (!found_ && quick_zero_pass()) return found_ = true;
  const int32_t deps = static_cast<int32_t>(x_begin_.size()) - 1;
  for (int32_t d = 0; d < deps && !found_; ++d) {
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
    auto consider = [&](int32_t r) {
      if (!explicit_x(r, d)) return;
      // A union may have listed d for r already, when it made an X cell
      // explicit; a repeat costs a little time, never a wrong re-key.
      if (!enterable_dropped_[r] && (enterable_[r].empty() || enterable_[r].back() != d))
        enterable_[r].push_back(d);
      if (enter(r, d)) drain();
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

// A lossless input usually shows itself through distinguished cells alone,
// at a fraction of the chase's cost; the budget keeps what a lossy input
// spends here to a small multiple of its size.
bool tableau::quick_zero_pass() const {
  auto lists = [](const std::vector<int32_t>& begin, const std::vector<int32_t>& items) {
    return compressed_lists{begin, items};
  };
  const int64_t size =
      static_cast<int64_t>(row_columns_.size() + x_columns_.size() + y_columns_.size()) + rows_;
  // Chains are followed in linear time from one end; which end depends on
  // the order of their dependencies, so both are tried.
  for (bool backwards : {false, true}) {
    zero_pass pass(attr_columns_, lists(row_begin_, row_columns_), lists(column_begin_, column_rows_),
                   lists(x_begin_, x_columns_), lists(y_begin_, y_columns_), lists(uses_begin_, uses_deps_));
    if (pass.finds_complete_row(zero_pass_budget * size, backwards)) return true;
  }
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

bool tableau::distinguished(int32_t row, int32_t column) const {
  int32_t cls = class_of(row, column);
  return cls >= 0 && is_zero(cls);
}

int32_t tableau::find(int32_t n) const {
  while (nodes_[n].parent != n) {
    nodes_[n].parent = nodes_[nodes_[n].parent].parent;
    n = nodes_[n].parent;
  }
  return n;
}

bool tableau::holds(int32_t row, int32_t column) const {
  if (column >= attr_columns_) return false;
  auto first = row_columns_.begin() + row_begin_[row], last = row_columns_.begin() + row_begin_[row + 1];
  return std::binary_search(first, last, column);
}

int32_t tableau::class_of(int32_t row, int32_t column) const {
  if (dense_) {
    const int32_t n = dense_cells_[dense_index(row, column)];
    return n < 0 ? -1 : find(n);
  }
  if (holds(row, column) || in_zero_bitmap(row, column)) return column;
  int32_t n = own_cells_.find(cell_key(row, column));
  return n < 0 ? -1 : find(n);
}

bool tableau::in_zero_bitmap(int32_t row, int32_t column) const {
  const std::vector<uint64_t>& bits = zero_bits_[row];
  return !bits.empty() && column < attr_columns_ && (bits[column >> 6] >> (column & 63) & 1);
}

// Records that cell (row, column), an own-symbol cell until now, holds the
// distinguished symbol. Rows that collect many such cells switch to a
// bitmap, which then costs less than the index entries; cells recorded in
// the index before the switch stay there.
void tableau::set_zero(int32_t row, int32_t column) {
  if (dense_) {
    dense_cells_[dense_index(row, column)] = column;
    count_zero(row, column);
    return;
  }
  std::vector<uint64_t>& bits = zero_bits_[row];
  if (bits.empty() && zero_count_[row] - (row_begin_[row + 1] - row_begin_[row]) >= bitmap_threshold_)
    bits.assign((attr_columns_ + 63) / 64, 0);
  if (!bits.empty()) {
    bits[column >> 6] |= uint64_t{1} << (column & 63);
  } else {
    own_cells_.put(cell_key(row, column), column);
  }
  count_zero(row, column);
}

int32_t tableau::materialize(int32_t row, int32_t column) {
  int32_t fresh = static_cast<int32_t>(nodes_.size());
  if (!free_nodes_.empty()) fresh = free_nodes_.back();
  int32_t n;
  if (dense_) {
    int32_t& cell = dense_cells_[dense_index(row, column)];
    if (cell < 0) cell = fresh;
    n = cell;
  } else {
    if (holds(row, column) || in_zero_bitmap(row, column)) return column;
    n = own_cells_.insert(cell_key(row, column), fresh);
  }
  if (n == fresh) {
    if (free_nodes_.empty()) {
      nodes_.push_back({n, 1, n, row});
    } else {
      free_nodes_.pop_back();
      nodes_[n] = {n, 1, n, row};
    }
    note_explicit(row, column);
  }
  return n;
}

// Called once per cell, when it stops being implicit: a dependency with the
// column in X may now have all its X cells explicit in the row.
void tableau::note_explicit(int32_t row, int32_t column) {
  if (enterable_dropped_[row]) return;
  for (int32_t i = uses_begin_[column]; i < uses_begin_[column + 1]; ++i)
    if (explicit_x(row, uses_deps_[i])) enterable_[row].push_back(uses_deps_[i]);
  if (enterable_[row].size() > enterable_limit) {
    enterable_dropped_[row] = true;
    std::vector<int32_t>().swap(enterable_[row]);
  }
}

bool tableau::explicit_x(int32_t row, int32_t dep) const {
  for (int32_t i = x_begin_[dep]; i < x_begin_[dep + 1]; ++i)
    if (class_of(row, x_columns_[i]) < 0) return false;
  return true;
}

bool tableau::x_holds(int32_t dep, int32_t column) const {
  return std::binary_search(x_columns_.begin() + x_begin_[dep], x_columns_.begin() + x_begin_[dep + 1],
                            column);
}

bool tableau::signature(int32_t row, int32_t dep, uint64_t& hash) const {
  hash = mix(static_cast<uint64_t>(dep));
  for (int32_t i = x_begin_[dep]; i < x_begin_[dep + 1]; ++i) {
    int32_t cls = class_of(row, x_columns_[i]);
    if (cls < 0) return false;
    hash = mix(hash ^ static_cast<uint64_t>(cls));
  }
  return true;
}

bool tableau::same_signature(int32_t a, int32_t b, int32_t dep) const {
  for (int32_t i = x_begin_[dep]; i < x_begin_[dep + 1]; ++i)
    if (class_of(a, x_columns_[i]) != class_of(b, x_columns_[i])) return false;
  return true;
}

// Answers whether the row stands in the table now and did not before.
bool tableau::enter(int32_t row, int32_t dep) {
  uint64_t hash;
  if (!signature(row, dep, hash)) return false;
  const signature_table::entry* rep = signatures_.find(
      hash, dep, [&](int32_t other) { return other == row || same_signature(row, other, dep); });
  if (!rep) {
    signatures_.insert(hash, dep, row);
    return true;
  }
  if (rep->row == row) return false;
  const int32_t other = rep->row;
  for (int32_t i = y_begin_[dep]; i < y_begin_[dep + 1]; ++i) {
    const int32_t c = y_columns_[i];
    const int32_t a = class_of(row, c);
    if (a < 0 || a != class_of(other, c)) work_.push_back({c, row, other});
  }
  return true;
}

void tableau::count_zero(int32_t row, int32_t column) {
  if (column < attr_columns_ && ++zero_count_[row] == attr_columns_) found_ = true;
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
    note_explicit(row, c);
    rekey_.assign(1, row);
    leave_rekey_rows(c);  // finds nothing to remove, but records the tables
    enter_rekeyed();
    return;
  }
  int32_t keep = find(materialize(u.row_a, c));
  int32_t gone = find(materialize(u.row_b, c));
  if (keep == gone) return;
  // The distinguished class always stays: each cell joins it at most once,
  // so re-keying the other side there costs no more than smaller-into-larger.
  if (is_zero(gone) || (!is_zero(keep) && nodes_[keep].size < nodes_[gone].size)) std::swap(keep, gone);

  // The gone class's rows see a new class in column c. A kept class of one
  // own cell was implicit until now, so its row is new to the tables too.
  rekey_.clear();
  int32_t n = gone;
  do {
    rekey_.push_back(nodes_[n].row);
    n = nodes_[n].next;
  } while (n != gone);
  if (!is_zero(keep) && nodes_[keep].size == 1) rekey_.push_back(nodes_[keep].row);
  leave_rekey_rows(c);

  if (is_zero(keep)) {
    n = gone;
    do {
      const int32_t next = nodes_[n].next;
      set_zero(nodes_[n].row, c);
      free_nodes_.push_back(n);
      n = next;
    } while (n != gone);
  } else {
    nodes_[gone].parent = keep;
    nodes_[keep].size += nodes_[gone].size;
    std::swap(nodes_[keep].next, nodes_[gone].next);
  }
  enter_rekeyed();
}

// Takes every row of rekey_ out of the tables whose X holds column, and
// records in rekeyed_ where it stood, for enter_rekeyed() to put it back
// under its new signature. Walks whichever list is shorter: the row's
// enterable dependencies or the column's.
void tableau::leave_rekey_rows(int32_t column) {
  rekeyed_.clear();
  const int32_t uses = uses_begin_[column + 1] - uses_begin_[column];
  if (uses == 0) return;
  for (int32_t r : rekey_) {
    auto leave = [&](int32_t d) {
      uint64_t hash;
      if (!signature(r, d, hash)) return;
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

int32_t tableau::cell_index::find(uint64_t key) const {
  if (keys_.empty()) return -1;
  const size_t mask = keys_.size() - 1;
  for (size_t i = mix(key) & mask;; i = (i + 1) & mask) {
    if (keys_[i] == key) return nodes_[i];
    if (nodes_[i] < 0) return -1;
  }
}

// The slot that holds key, or the empty slot where it belongs.
size_t tableau::cell_index::slot(uint64_t key) {
  if ((used_ + 1) * 2 > keys_.size()) grow();
  const size_t mask = keys_.size() - 1;
  size_t i = mix(key) & mask;
  while (nodes_[i] >= 0 && keys_[i] != key) i = (i + 1) & mask;
  if (nodes_[i] < 0) {
    keys_[i] = key;
    ++used_;
  }
  return i;
}

int32_t tableau::cell_index::insert(uint64_t key, int32_t node) {
  const size_t i = slot(key);
  if (nodes_[i] < 0) nodes_[i] = node;
  return nodes_[i];
}

void tableau::cell_index::put(uint64_t key, int32_t node) { nodes_[slot(key)] = node; }

void tableau::cell_index::grow() {
  std::vector<uint64_t> keys = std::move(keys_);
  std::vector<int32_t> nodes = std::move(nodes_);
  keys_.assign(std::max<size_t>(64, keys.size() * 2), 0);
  nodes_.assign(keys_.size(), -1);
  used_ = 0;
  for (size_t i = 0; i < keys.size(); ++i)
    if (nodes[i] >= 0) insert(keys[i], nodes[i]);
}

template <typename Match>
const tableau::signature_table::entry* tableau::signature_table::find(uint64_t hash, int32_t dep,
                                                                      Match match) const {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const entry& e = slots_[i];
    if (e.row == -1) return nullptr;
    if (e.row >= 0 && e.hash == hash && e.dep == dep && match(e.row)) return &e;
  }
}

void tableau::signature_table::insert(uint64_t hash, int32_t dep, int32_t row) {
  if ((filled_ + 1) * 2 > slots_.size()) grow();
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].row >= 0) i = (i + 1) & mask;
  if (slots_[i].row == -1) ++filled_;
  slots_[i] = {hash, dep, row};
  ++live_;
}

void tableau::signature_table::erase(uint64_t hash, int32_t dep, int32_t row) {
  if (slots_.empty()) return;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask; slots_[i].row != -1; i = (i + 1) & mask) {
    entry& e = slots_[i];
    if (e.hash == hash && e.dep == dep && e.row == row) {
      e.row = -2;
      --live_;
      return;
    }
  }
}

// Rehashing drops the removed slots; the table doubles only when it is
// mostly live.
void tableau::signature_table::grow() {
  std::vector<entry> old = std::move(slots_);
  size_t size = 64;
  while (size < live_ * 4 + 4) size *= 2;
  slots_.assign(size, {0, 0, -1});
  filled_ = live_ = 0;
  for (const entry& e : old)
    if (e.row >= 0) insert(e.hash, e.dep, e.row);
}
