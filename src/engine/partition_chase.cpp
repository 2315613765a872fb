#include "partition_chase.h"

#include <algorithm>
#include <limits>

namespace lossless {

partition_chase::partition_chase(int32_t rows, int32_t attr_columns, int32_t columns,
                                 compressed_lists column_rows, compressed_lists left, compressed_lists right)
    : rows_(rows),
      attr_columns_(attr_columns),
      columns_(columns),
      column_rows_(column_rows),
      left_(left),
      right_(right) {}

partition_chase::outcome partition_chase::run(int64_t max_entries) {
  // Offsets into class_rows_ are 32 bits wide.
  max_entries = std::min<int64_t>(max_entries, std::numeric_limits<int32_t>::max() / 2);
  // The edges into each column: x->y for every dependency x->Y whose Y
  // holds y, kept as x, which both the search and the builds read.
  transpose(right_, columns_, in_begin_, in_from_);
  for (int32_t& from : in_from_) from = left_[from][0];
  find_components();
  const int32_t components = static_cast<int32_t>(component_begin_.size()) - 1;
  first_class_.assign(1, 0);
  first_class_.reserve(components + 1);
  class_begin_.assign(1, 0);
  zero_class_.assign(attr_columns_, -1);
  slot_of_row_.assign(rows_, -1);
  applied_.assign(components, -1);
  zero_count_.assign(rows_, 0);
  for (int32_t k = 0; k < components; ++k) {
    if (lone_source(k)) {
      const int32_t c = component_columns_[component_begin_[k]];
      if (c < attr_columns_) {
        zero_class_[c] = own_rows;
        for (int32_t r : column_rows_[c])
          if (++zero_count_[r] == attr_columns_) return outcome::lossless;
      }
      first_class_.push_back(first_class_.back());
      continue;
    }
    gather(k);
    if (work_ > 8 * max_entries) return outcome::gave_up;
    if (has_successor_[k]) {
      if (static_cast<int64_t>(class_rows_.size() + slot_rows_.size()) > max_entries) return outcome::gave_up;
      store_classes(k);
    } else {
      first_class_.push_back(first_class_.back());
    }
    if (count_zero_cells(k)) return outcome::lossless;
    release_slots();
  }
  return outcome::lossy;
}

// A lone column that no other column leads to keeps its distinguished
// cells as its one class; its column list stands for it.
bool partition_chase::lone_source(int32_t k) const {
  const int32_t c = component_columns_[component_begin_[k]];
  return component_begin_[k + 1] - component_begin_[k] == 1 && in_begin_[c] == in_begin_[c + 1];
}

std::span<const int32_t> partition_chase::class_rows(int32_t m) const {
  return std::span<const int32_t>(class_rows_)
      .subspan(class_begin_[m], class_begin_[m + 1] - class_begin_[m]);
}

// Components that lead nowhere keep no classes; a question about one of
// their columns gathers that component again (and keeps it for the next).
bool partition_chase::distinguished(int32_t row, int32_t column) const {
  if (column >= attr_columns_) return false;
  const int32_t z = zero_class_[column];
  if (z == own_rows || z >= 0) {
    const std::span<const int32_t> rows = z == own_rows ? column_rows_[column] : class_rows(z);
    return std::binary_search(rows.begin(), rows.end(), row);
  }
  if (z != in_sink) return false;
  const int32_t k = component_of_[column];
  if (gathered_ != k) {
    release_slots();
    gather(k);
  }
  const int32_t s = slot_of_row_[row];
  return s >= 0 && root(s) == root(slot_of_row_[column_rows_[column][0]]);
}

// Adds each row that the component's attribute columns' distinguished
// classes hold to its count; true once some row is complete.
bool partition_chase::count_zero_cells(int32_t k) {
  std::vector<int32_t>& hits = class_of_root_;  // per root, the columns whose class it is
  hits.assign(slot_rows_.size(), 0);
  bool any = false;
  for (int32_t i = component_begin_[k]; i < component_begin_[k + 1]; ++i) {
    const int32_t c = component_columns_[i];
    if (c >= attr_columns_ || column_rows_[c].empty()) continue;
    ++hits[root(slot_of_row_[column_rows_[c][0]])];
    if (zero_class_[c] == -1) zero_class_[c] = in_sink;
    any = true;
  }
  if (!any) return false;
  for (int32_t r : slot_rows_) {
    const int32_t h = hits[root(slot_of_row_[r])];
    if (h > 0 && (zero_count_[r] += h) == attr_columns_) return true;
  }
  return false;
}

// Tarjan's algorithm on the edges turned round, with an explicit stack (a
// chain of a million columns is a million frames deep). It closes a
// component only after every component with an edge into it.
void partition_chase::find_components() {
  std::vector<int32_t> index(columns_, -1), low(columns_), next_edge(columns_);
  std::vector<int32_t> open, frames;  // columns not yet in a component; the search path
  std::vector<bool> is_open(columns_, false);
  component_of_.assign(columns_, -1);
  component_begin_.assign(1, 0);
  component_columns_.clear();
  component_columns_.reserve(columns_);
  int32_t counter = 0;
  auto visit = [&](int32_t v) {
    index[v] = low[v] = counter++;
    next_edge[v] = in_begin_[v];
    open.push_back(v);
    is_open[v] = true;
    frames.push_back(v);
  };
  for (int32_t start = 0; start < columns_; ++start) {
    if (index[start] >= 0) continue;
    visit(start);
    while (!frames.empty()) {
      const int32_t v = frames.back();
      if (next_edge[v] < in_begin_[v + 1]) {
        const int32_t w = in_from_[next_edge[v]++];
        if (index[w] < 0)
          visit(w);
        else if (is_open[w])
          low[v] = std::min(low[v], index[w]);
        continue;
      }
      frames.pop_back();
      if (!frames.empty()) low[frames.back()] = std::min(low[frames.back()], low[v]);
      if (low[v] != index[v]) continue;
      const int32_t k = static_cast<int32_t>(component_begin_.size()) - 1;
      int32_t w;
      do {
        w = open.back();
        open.pop_back();
        is_open[w] = false;
        component_of_[w] = k;
        component_columns_.push_back(w);
      } while (w != v);
      component_begin_.push_back(static_cast<int32_t>(component_columns_.size()));
    }
  }
  has_successor_.assign(component_begin_.size() - 1, false);
  for (int32_t d = 0; d < left_.size(); ++d) {
    const int32_t from = component_of_[left_[d][0]];
    for (int32_t y : right_[d])
      if (component_of_[y] != from) has_successor_[from] = true;
  }
}

int32_t partition_chase::slot(int32_t row) const {
  int32_t& s = slot_of_row_[row];
  if (s < 0) {
    s = static_cast<int32_t>(slot_rows_.size());
    slot_rows_.push_back(row);
    parent_.push_back(-1);
  }
  return s;
}

void partition_chase::release_slots() const {
  for (int32_t r : slot_rows_) slot_of_row_[r] = -1;
  slot_rows_.clear();
  parent_.clear();
  gathered_ = -1;
}

// parent_ holds minus the class's size at a root.
int32_t partition_chase::root(int32_t s) const {
  while (parent_[s] >= 0) {
    const int32_t up = parent_[s];
    if (parent_[up] >= 0) parent_[s] = parent_[up];
    s = up;
  }
  return s;
}

void partition_chase::unite(int32_t a, int32_t b) const {
  a = root(a), b = root(b);
  if (a == b) return;
  if (parent_[a] > parent_[b]) std::swap(a, b);
  parent_[a] += parent_[b];
  parent_[b] = a;
}

// The component's union-find: its columns' distinguished cells, and the
// classes of every component with an edge into it. Expects no slots in use.
void partition_chase::gather(int32_t k) const {
  ++stamp_;
  auto pull = [&](std::span<const int32_t> rows) {
    if (rows.size() < 2) return;
    work_ += static_cast<int64_t>(rows.size());
    const int32_t first = slot(rows[0]);
    for (size_t i = 1; i < rows.size(); ++i) unite(first, slot(rows[i]));
  };
  for (int32_t i = component_begin_[k]; i < component_begin_[k + 1]; ++i) {
    const int32_t c = component_columns_[i];
    if (c < attr_columns_) {
      std::span<const int32_t> rows = column_rows_[c];
      if (rows.size() == 1) slot(rows[0]);  // a class of its own, still c's
      pull(rows);
    }
    for (int32_t e = in_begin_[c]; e < in_begin_[c + 1]; ++e) {
      const int32_t j = component_of_[in_from_[e]];
      if (j == k || applied_[j] == stamp_) continue;
      applied_[j] = stamp_;
      if (lone_source(j)) {
        const int32_t lone = component_columns_[component_begin_[j]];
        if (lone < attr_columns_) pull(column_rows_[lone]);
      }
      for (int32_t m = first_class_[j]; m < first_class_[j + 1]; ++m) pull(class_rows(m));
    }
  }
  gathered_ = k;
}

// The classes go out in the order of their smallest rows, each with its rows
// ascending.
void partition_chase::store_classes(int32_t k) {
  const int32_t n = static_cast<int32_t>(slot_rows_.size());
  // The slots keep their rows for count_zero_cells.
  std::vector<int32_t>& order = order_;
  order.assign(slot_rows_.begin(), slot_rows_.end());
  if (static_cast<int64_t>(n) * 16 > rows_) {
    int32_t at = 0;
    for (int32_t r = 0; r < rows_ && at < n; ++r)
      if (slot_of_row_[r] >= 0) order[at++] = r;
  } else {
    std::sort(order.begin(), order.end());
  }
  // Class numbers by first row.
  const int32_t first = static_cast<int32_t>(class_begin_.size()) - 1;
  std::vector<int32_t>& class_of_root = class_of_root_;
  std::vector<int32_t>& size = sizes_;
  class_of_root.assign(n, -1);
  size.clear();
  for (int32_t r : order) {
    const int32_t s = root(slot_of_row_[r]);
    if (class_of_root[s] < 0) {
      class_of_root[s] = static_cast<int32_t>(size.size());
      size.push_back(0);
    }
    ++size[class_of_root[s]];
  }
  const int32_t base = static_cast<int32_t>(class_rows_.size());
  class_rows_.resize(static_cast<size_t>(base) + n);
  std::vector<int32_t>& at = places_;
  at.resize(size.size());
  int32_t offset = base;
  for (size_t m = 0; m < size.size(); ++m) {
    at[m] = offset;
    offset += size[m];
    class_begin_.push_back(offset);
  }
  for (int32_t r : order) class_rows_[at[class_of_root[root(slot_of_row_[r])]]++] = r;
  first_class_.push_back(first + static_cast<int32_t>(size.size()));
  for (int32_t i = component_begin_[k]; i < component_begin_[k + 1]; ++i) {
    const int32_t c = component_columns_[i];
    if (c < attr_columns_ && !column_rows_[c].empty())
      zero_class_[c] = first + class_of_root[root(slot_of_row_[column_rows_[c][0]])];
  }
}

}  // namespace lossless
