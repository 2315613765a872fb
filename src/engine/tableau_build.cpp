// Building the tableau from the model: the compressed lists every other
// part reads, all sorted and without repeats, and the starting cells.
#include <algorithm>
#include <bit>
#include <climits>
#include <span>
#include <stdexcept>
#include <utility>

#include "compressed_lists.h"
#include "hash_mix.h"
#include "tableau.h"

namespace lossless {

namespace {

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

  transpose({x_begin_, x_columns_}, columns_, uses_begin_, uses_deps_);
  transpose({row_begin_, row_columns_}, attr_columns_, column_begin_, column_rows_);
  note_single_column_deps();

  dense_ = static_cast<int64_t>(rows_) * columns_ <= max_dense_cells;
  if (dense_) {
    dense_cells_.assign(static_cast<size_t>(rows_) * columns_, -1);
    for (int32_t r = 0; r < rows_; ++r)
      for (int32_t i = row_begin_[r]; i < row_begin_[r + 1]; ++i)
        dense_cells_[dense_index(r, row_columns_[i])] = row_columns_[i];
  }
  // The bitmap form's cell index keys are 32 bits wide, whatever a test sets.
  const int64_t cells = static_cast<int64_t>(rows_) * columns_;
  bitmaps_wanted_ = !dense_ && cells <= max_bitmap_cells && cells <= int64_t{UINT32_MAX};
  zero_count_.resize(rows_);
  for (int32_t r = 0; r < rows_; ++r) {
    zero_count_[r] = row_begin_[r + 1] - row_begin_[r];
    if (zero_count_[r] == attr_columns_) found_ = true;
  }
}

// What the cells' chase needs beyond the lists, allocated only when neither
// the quick search nor the partitions settled the input.
void tableau::start_cells() {
  if (!dense_ && !bitmaps_wanted_) indexed_columns_.assign(rows_, 0);
  // Node c is the class of column c's distinguished cells.
  for (int32_t c = 0; c < attr_columns_; ++c) nodes_.push_back({-1, c, -1});
  zero_rep_.assign(x_begin_.size() - 1, -1);
  bitmap_threshold_ = std::max(min_bitmap_zeros, attr_columns_ / 128);
  // Only dependencies of more than one X column are listed (see enterable_).
  if (!wide_uses_.empty()) {
    enterable_.resize(rows_);
    enterable_dropped_.resize(rows_);
  }
}

// Until now the tableau is in the sparse form, whose starting state costs
// nothing; an input that the quick search settles never pays for the bits.
void tableau::start_bitmaps() {
  bitmaps_wanted_ = false;
  bitmaps_ = true;
  zero_cells_.assign(rows_, attr_columns_);
  node_cells_.assign(rows_, columns_);
  for (int32_t r = 0; r < rows_; ++r)
    for (int32_t i = row_begin_[r]; i < row_begin_[r + 1]; ++i) zero_cells_.set(r, row_columns_[i]);
}

// X->Y and X->Z chase as X->YZ: rows that agree on X agree on both. One
// table per distinct X then serves every dependency with that left side.
void tableau::merge_equal_left_sides() {
  const int32_t deps = static_cast<int32_t>(x_begin_.size()) - 1;
  auto x_of = [&](int32_t d) {
    return std::span<const int32_t>(x_columns_.data() + x_begin_[d], x_columns_.data() + x_begin_[d + 1]);
  };
  // Each dependency's first one with its X leads the group, and groups are
  // numbered in their leaders' order, so the chase order stays the input's.
  // X lists are sorted, so equal sets are equal lists. Iterator pairs
  // rather than std::ranges::equal, which the web build's standard library
  // (Emscripten's libc++ 14) does not have.
  std::vector<int32_t> group(deps), leaders;
  std::vector<int32_t> slots(std::bit_ceil(static_cast<size_t>(deps) * 2 + 1), -1);
  const size_t mask = slots.size() - 1;
  for (int32_t d = 0; d < deps; ++d) {
    const auto x = x_of(d);
    uint64_t h = hash_mix(x.size());
    for (int32_t c : x) h = hash_mix(h ^ static_cast<uint64_t>(c));
    size_t i = h & mask;
    for (; slots[i] >= 0; i = (i + 1) & mask) {
      const auto other = x_of(leaders[slots[i]]);
      if (std::equal(x.begin(), x.end(), other.begin(), other.end())) break;
    }
    if (slots[i] < 0) {
      slots[i] = static_cast<int32_t>(leaders.size());
      leaders.push_back(d);
    }
    group[d] = slots[i];
  }
  if (static_cast<int32_t>(leaders.size()) == deps) return;
  std::vector<int32_t>().swap(slots);

  std::vector<int32_t> x_begin{0}, x_columns;
  for (int32_t d : leaders) {
    const auto x = x_of(d);
    x_columns.insert(x_columns.end(), x.begin(), x.end());
    x_begin.push_back(static_cast<int32_t>(x_columns.size()));
  }
  // Each group's Y items gathered in one array (a counting sort by group),
  // then each group's list sorted and without repeats.
  const int32_t groups = static_cast<int32_t>(leaders.size());
  std::vector<int32_t> first(groups + 1, 0);
  for (int32_t d = 0; d < deps; ++d) first[group[d] + 1] += y_begin_[d + 1] - y_begin_[d];
  for (int32_t g = 0; g < groups; ++g) first[g + 1] += first[g];
  std::vector<int32_t> gathered(first[groups]), fill(first.begin(), first.end() - 1);
  for (int32_t d = 0; d < deps; ++d)
    for (int32_t i = y_begin_[d]; i < y_begin_[d + 1]; ++i) gathered[fill[group[d]]++] = y_columns_[i];
  y_begin_.assign(1, 0);
  y_columns_.clear();
  for (int32_t g = 0; g < groups; ++g) {
    const size_t start = y_columns_.size();
    y_columns_.insert(y_columns_.end(), gathered.begin() + first[g], gathered.begin() + first[g + 1]);
    close_list(y_columns_, start, y_begin_);
  }
  x_begin_ = std::move(x_begin);
  x_columns_ = std::move(x_columns);
}

// With left sides merged, each column is the whole X of one dependency at
// most.
void tableau::note_single_column_deps() {
  single_column_dep_.assign(columns_, -1);
  wide_uses_.clear();
  for (int32_t d = 0; d + 1 < static_cast<int32_t>(x_begin_.size()); ++d) {
    if (single_column(d)) {
      single_column_dep_[x_columns_[x_begin_[d]]] = d;
    } else {
      if (wide_uses_.empty()) wide_uses_.assign(columns_, 0);
      for (int32_t i = x_begin_[d]; i < x_begin_[d + 1]; ++i) ++wide_uses_[x_columns_[i]];
    }
  }
}

}  // namespace lossless
