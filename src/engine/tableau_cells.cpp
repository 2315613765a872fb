// Cell storage. A cell is in one of three states: implicit (its row's own
// symbol, never merged; no memory in the sparse form), distinguished, or an
// own-symbol class node. The dense form keeps every cell's node in one
// array; the sparse form answers a row's starting cells from its sorted
// column list, acquired distinguished cells from the cell index or, past a
// threshold, the row's bitmap, and other nodes from the cell index.
#include <algorithm>

#include "tableau.h"

namespace lossless {

namespace {

uint64_t cell_key(int32_t row, int32_t column) {
  return static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32 | static_cast<uint32_t>(column);
}

}  // namespace

bool tableau::distinguished(int32_t row, int32_t column) const {
  if (partitions_) return partitions_->distinguished(row, column);
  int32_t cls = class_of(row, column);
  return cls >= 0 && is_zero(cls);
}

bool tableau::holds(int32_t row, int32_t column) const {
  if (column >= attr_columns_) return false;
  auto first = row_columns_.begin() + row_begin_[row], last = row_columns_.begin() + row_begin_[row + 1];
  return std::binary_search(first, last, column);
}

// The sparse form, and the bitmap form's cells that have a node.
int32_t tableau::stored_class_of(int32_t row, int32_t column) const {
  int32_t n;
  if (bitmaps_) {
    n = bitmap_cells_.find(bitmap_key(row, column));
  } else {
    if (holds(row, column) || in_zero_bitmap(row, column)) return column;
    if (!maybe_indexed(row, column)) return -1;
    n = own_cells_.find(cell_key(row, column));
  }
  return n < 0 ? -1 : find(n);
}

bool tableau::in_zero_bitmap(int32_t row, int32_t column) const {
  const int32_t k = zero_bitmap(row);
  return k >= 0 && column < attr_columns_ &&
         (zero_bitmap_words_[zero_bitmap_index(k, column)] >> (column & 63) & 1);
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
  if (bitmaps_) {
    zero_cells_.set(row, column);
    count_zero(row, column);
    return;
  }
  int32_t k = zero_bitmap(row);
  if (k < 0 && zero_count_[row] - (row_begin_[row + 1] - row_begin_[row]) >= bitmap_threshold_) {
    // The per-row numbers too wait for the first bitmap.
    if (zero_bitmap_of_.empty()) zero_bitmap_of_.assign(rows_, -1);
    k = zero_bitmap_of_[row] = static_cast<int32_t>(zero_bitmap_words_.size() / words_per_zero_bitmap());
    zero_bitmap_words_.resize(zero_bitmap_words_.size() + words_per_zero_bitmap());
  }
  if (k >= 0) {
    zero_bitmap_words_[zero_bitmap_index(k, column)] |= uint64_t{1} << (column & 63);
  } else {
    own_cells_.put(cell_key(row, column), column);
    note_indexed(row, column);
  }
  count_zero(row, column);
}

// Called when a cell's node joins the distinguished class and is recycled.
// Where the bitmaps answer "distinguished" for the cell, its index entry is
// dropped, so the index holds only cells in own-symbol classes; in the
// sparse form without a row bitmap the entry itself records the answer.
// The bitmap form's node bit may stay set: the distinguished bit is tested
// first, and a distinguished cell never changes again.
void tableau::forget_node(int32_t row, int32_t column) {
  if (bitmaps_) {
    bitmap_cells_.erase(bitmap_key(row, column));
  } else if (!dense_ && zero_bitmap(row) >= 0) {
    own_cells_.erase(cell_key(row, column));
  }
}

int32_t tableau::materialize(int32_t row, int32_t column) {
  int32_t fresh = static_cast<int32_t>(nodes_.size());
  if (free_node_ >= 0) fresh = free_node_;
  int32_t n;
  if (dense_) {
    int32_t& cell = dense_cells_[dense_index(row, column)];
    if (cell < 0) cell = fresh;
    n = cell;
  } else if (bitmaps_) {
    if (column < attr_columns_ && zero_cells_.test(row, column)) return column;
    n = bitmap_cells_.insert(bitmap_key(row, column), fresh);
    node_cells_.set(row, column);
  } else {
    if (holds(row, column) || in_zero_bitmap(row, column)) return column;
    n = own_cells_.insert(cell_key(row, column), fresh);
    note_indexed(row, column);
  }
  if (n == fresh) {
    if (free_node_ < 0) {
      nodes_.push_back({-1, n, row});
    } else {
      free_node_ = nodes_[n].next;
      nodes_[n] = {-1, n, row};
    }
    note_explicit(row, column);
  }
  return n;
}

// Called once per cell, when it stops being implicit: a dependency with the
// column in X may now have all its X cells explicit in the row.
void tableau::note_explicit(int32_t row, int32_t column) {
  if (wide_uses(column) == 0 || enterable_dropped_[row]) return;
  for (int32_t i = uses_begin_[column]; i < uses_begin_[column + 1]; ++i)
    if (!single_column(uses_deps_[i]) && explicit_x(row, uses_deps_[i]))
      enterable_[row].push_back(uses_deps_[i]);
  limit_enterable(row);
}

// As note_explicit, for a cell that went from implicit straight to
// distinguished; the row stood in none of the tables whose X holds the
// column, and enters those it now can, computing each signature once.
void tableau::enter_with_new_cell(int32_t row, int32_t column) {
  for (int32_t i = uses_begin_[column]; i < uses_begin_[column + 1]; ++i) {
    const int32_t d = uses_deps_[i];
    if (enter(row, d) != entry::no_signature && !single_column(d) && !enterable_dropped_[row])
      enterable_[row].push_back(d);
  }
  if (wide_uses(column) > 0) limit_enterable(row);
}

void tableau::limit_enterable(int32_t row) {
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

void tableau::count_zero(int32_t row, int32_t column) {
  if (column < attr_columns_ && ++zero_count_[row] == attr_columns_) found_ = true;
}

}  // namespace lossless
