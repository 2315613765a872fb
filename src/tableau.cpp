#include "tableau.h"

#include <algorithm>
#include <string_view>
#include <utility>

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

// Turns per-item lists into one compressed array: begin[i]..begin[i + 1]
// indexes items[] for list i.
void compress(const std::vector<std::vector<int32_t>>& lists, std::vector<int32_t>& begin,
              std::vector<int32_t>& items) {
  begin.assign(1, 0);
  for (const std::vector<int32_t>& l : lists) {
    items.insert(items.end(), l.begin(), l.end());
    begin.push_back(static_cast<int32_t>(items.size()));
  }
}

void sort_unique(std::vector<int32_t>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

void tableau::build(const std::vector<std::string>& attr, const std::vector<name_list>& halmazok,
                    const std::map<name_list, name_list>& fugg) {
  *this = tableau();
  std::unordered_map<std::string_view, int32_t> column_of;
  column_of.reserve(attr.size());
  for (const std::string& name : attr) column_of.emplace(name, static_cast<int32_t>(column_of.size()));
  attr_columns_ = static_cast<int32_t>(column_of.size());
  rows_ = static_cast<int32_t>(halmazok.size());

  std::vector<int32_t> columns;
  row_begin_.assign(1, 0);
  std::vector<int32_t> holders(attr_columns_, 0);
  for (const name_list& halmaz : halmazok) {
    columns.clear();
    for (const std::string& name : halmaz) {
      auto it = column_of.find(name);
      if (it != column_of.end()) columns.push_back(it->second);
    }
    sort_unique(columns);
    for (int32_t c : columns) ++holders[c];
    row_columns_.insert(row_columns_.end(), columns.begin(), columns.end());
    row_begin_.push_back(static_cast<int32_t>(row_columns_.size()));
  }

  auto column_id = [&](const std::string& name) {
    return column_of.emplace(name, static_cast<int32_t>(column_of.size())).first->second;
  };
  std::vector<std::vector<int32_t>> xs, ys;
  for (const auto& [bal, jobb] : fugg) {
    std::vector<int32_t>& x = xs.emplace_back();
    std::vector<int32_t>& y = ys.emplace_back();
    for (const std::string& name : bal) x.push_back(column_id(name));
    for (const std::string& name : jobb) y.push_back(column_id(name));
    sort_unique(x);
    sort_unique(y);
  }
  columns_ = static_cast<int32_t>(column_of.size());
  compress(xs, x_begin_, x_columns_);
  compress(ys, y_begin_, y_columns_);

  std::vector<std::vector<int32_t>> uses(columns_);
  for (int32_t d = 0; d < static_cast<int32_t>(xs.size()); ++d)
    for (int32_t c : xs[d]) uses[c].push_back(d);
  compress(uses, uses_begin_, uses_deps_);

  column_begin_.assign(attr_columns_ + 1, 0);
  for (int32_t c = 0; c < attr_columns_; ++c) column_begin_[c + 1] = column_begin_[c] + holders[c];
  column_rows_.resize(row_columns_.size());
  std::vector<int32_t> fill(column_begin_.begin(), column_begin_.end() - 1);
  for (int32_t r = 0; r < rows_; ++r)
    for (int32_t i = row_begin_[r]; i < row_begin_[r + 1]; ++i) column_rows_[fill[row_columns_[i]]++] = r;

  // Node c is the class of column c's distinguished cells.
  nodes_.reserve(attr_columns_);
  for (int32_t c = 0; c < attr_columns_; ++c) nodes_.push_back({c, holders[c], c, -1, c, true});

  zero_count_.resize(rows_);
  for (int32_t r = 0; r < rows_; ++r) {
    zero_count_[r] = row_begin_[r + 1] - row_begin_[r];
    if (zero_count_[r] == attr_columns_) found_ = true;
  }
}

bool tableau::chase() {
  const int32_t deps = static_cast<int32_t>(x_begin_.size()) - 1;
  for (int32_t d = 0; d < deps && !found_; ++d) {
    // Only rows that hold every X column can agree with another row now;
    // the X column with the fewest holders lists a superset of them.
    int32_t fewest = -1;
    bool possible = true;
    for (int32_t i = x_begin_[d]; i < x_begin_[d + 1]; ++i) {
      int32_t c = x_columns_[i];
      if (c >= attr_columns_) {
        possible = false;
        break;
      }
      if (fewest < 0 || nodes_[c].size < nodes_[fewest].size) fewest = c;
    }
    if (!possible) continue;
    if (fewest < 0) {
      for (int32_t r = 0; r < rows_; ++r) enter(r, d);
    } else {
      for (int32_t i = column_begin_[fewest]; i < column_begin_[fewest + 1]; ++i) enter(column_rows_[i], d);
    }
  }
  while (!work_.empty() && !found_) {
    pending_union u = work_.back();
    work_.pop_back();
    unite(u);
  }
  return found_;
}

bool tableau::distinguished(int32_t row, int32_t column) const {
  int32_t cls = class_of(row, column);
  return cls >= 0 && nodes_[cls].zero;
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
  if (holds(row, column)) return find(column);
  auto it = own_cells_.find(cell_key(row, column));
  return it == own_cells_.end() ? -1 : find(it->second);
}

int32_t tableau::materialize(int32_t row, int32_t column) {
  if (holds(row, column)) return column;
  auto [it, added] = own_cells_.try_emplace(cell_key(row, column), static_cast<int32_t>(nodes_.size()));
  if (added) nodes_.push_back({it->second, 1, it->second, row, column, false});
  return it->second;
}

template <typename Visit>
void tableau::for_each_row(int32_t root, Visit visit) const {
  int32_t n = root;
  do {
    const node& cell = nodes_[n];
    if (cell.row >= 0) {
      visit(cell.row);
    } else {
      for (int32_t i = column_begin_[cell.column]; i < column_begin_[cell.column + 1]; ++i)
        visit(column_rows_[i]);
    }
    n = cell.next;
  } while (n != root);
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

void tableau::enter(int32_t row, int32_t dep) {
  uint64_t hash;
  if (!signature(row, dep, hash)) return;
  auto [first, last] = signatures_.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    auto [d, other] = it->second;
    if (d != dep) continue;
    if (other == row) return;
    if (!same_signature(row, other, dep)) continue;
    for (int32_t i = y_begin_[dep]; i < y_begin_[dep + 1]; ++i) work_.push_back({y_columns_[i], row, other});
    return;
  }
  signatures_.emplace(hash, std::make_pair(dep, row));
}

void tableau::leave(int32_t row, int32_t dep) {
  uint64_t hash;
  if (!signature(row, dep, hash)) return;
  auto [first, last] = signatures_.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    if (it->second == std::make_pair(dep, row)) {
      signatures_.erase(it);
      return;
    }
  }
}

void tableau::count_zero(int32_t row, int32_t column) {
  if (column < attr_columns_ && ++zero_count_[row] == attr_columns_) found_ = true;
}

void tableau::unite(const pending_union& u) {
  if (u.row_a == u.row_b) return;
  const int32_t c = u.column;
  int32_t keep = find(materialize(u.row_a, c));
  int32_t gone = find(materialize(u.row_b, c));
  if (keep == gone) return;
  if (nodes_[keep].size < nodes_[gone].size) std::swap(keep, gone);

  // The gone class's rows see a new class in column c. A kept class of one
  // own cell was implicit until now, so its row is new to the tables too.
  std::vector<int32_t> rekey;
  const bool used = uses_begin_[c] < uses_begin_[c + 1];
  if (used) {
    for_each_row(gone, [&](int32_t r) { rekey.push_back(r); });
    if (nodes_[keep].size == 1 && nodes_[keep].row >= 0) rekey.push_back(nodes_[keep].row);
    for (int32_t r : rekey)
      for (int32_t i = uses_begin_[c]; i < uses_begin_[c + 1]; ++i) leave(r, uses_deps_[i]);
  }

  if (nodes_[keep].zero != nodes_[gone].zero)
    for_each_row(nodes_[keep].zero ? gone : keep, [&](int32_t r) { count_zero(r, c); });
  nodes_[gone].parent = keep;
  nodes_[keep].size += nodes_[gone].size;
  nodes_[keep].zero = nodes_[keep].zero || nodes_[gone].zero;
  std::swap(nodes_[keep].next, nodes_[gone].next);

  for (int32_t r : rekey)
    for (int32_t i = uses_begin_[c]; i < uses_begin_[c + 1]; ++i) enter(r, uses_deps_[i]);
}
