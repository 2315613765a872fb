#include "zero_pass.h"

#include <algorithm>

#include "hash_mix.h"

namespace lossless {

namespace {

uint64_t key(int32_t row, int32_t column) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32 | static_cast<uint32_t>(column)) + 1;
}

}  // namespace

zero_pass::zero_pass(int32_t attr_columns, compressed_lists rows, compressed_lists columns,
                     compressed_lists left, compressed_lists right, compressed_lists uses)
    : attr_columns_(attr_columns), rows_(rows), columns_(columns), left_(left), right_(right), uses_(uses) {}

bool zero_pass::has(int32_t row, int32_t column) const {
  std::span<const int32_t> own = rows_[row];
  if (std::binary_search(own.begin(), own.end(), column)) return true;
  if (marked_.empty()) return false;
  const size_t mask = marked_.size() - 1;
  const uint64_t k = key(row, column);
  for (size_t i = hash_mix(k) & mask; marked_[i] != 0; i = (i + 1) & mask)
    if (marked_[i] == k) return true;
  return false;
}

// Marks a cell that has() denies.
void zero_pass::mark(int32_t row, int32_t column) {
  if ((marked_count_ + 1) * 2 > marked_.size()) {
    std::vector<uint64_t> old = std::move(marked_);
    marked_.assign(std::max<size_t>(64, old.size() * 2), 0);
    const size_t mask = marked_.size() - 1;
    for (uint64_t k : old)
      if (k != 0) {
        size_t i = hash_mix(k) & mask;
        while (marked_[i] != 0) i = (i + 1) & mask;
        marked_[i] = k;
      }
    spend(static_cast<int64_t>(old.size()));
  }
  const size_t mask = marked_.size() - 1;
  const uint64_t k = key(row, column);
  size_t i = hash_mix(k) & mask;
  while (marked_[i] != 0) i = (i + 1) & mask;
  marked_[i] = k;
  ++marked_count_;
  // A mark costs memory as well as time: about 32 bytes of table.
  spend(4);
  if (++count_[row] == attr_columns_) found_ = true;
  tasks_.push_back({task::marked, row, column, 0});
}

bool zero_pass::left_side_held(int32_t row, int32_t dep) const {
  for (int32_t c : left_[dep])
    if (c >= attr_columns_ || !has(row, c)) return false;
  return true;
}

// Row's X cells of dep are all distinguished: it shares every distinguished
// Y cell with the other members. A dependency first joined here meets its
// first holders only now, after this row, so that the row that reached it
// is the first to profit.
void zero_pass::join(int32_t row, int32_t dep) {
  std::vector<int32_t>& members = members_[dep];
  const size_t first = static_cast<size_t>(right_.begin[dep]);  // dep's items in right_marked_
  std::span<const int32_t> right = right_[dep];
  if (!built_[dep]) {
    built_[dep] = true;
    tasks_.push_back({task::build, dep, 0, 0});
  }
  members.push_back(row);
  spend(static_cast<int64_t>(right.size()) + 1);
  for (size_t j = 0; j < right.size(); ++j) {
    const int32_t c = right[j];
    if (c >= attr_columns_) continue;
    if (right_marked_[first + j]) {
      if (!has(row, c)) mark(row, c);
    } else if (has(row, c)) {
      right_marked_[first + j] = true;
      tasks_.push_back({task::share, dep, static_cast<int32_t>(j), 0});
    }
  }
}

// One step of a task; a task with more to do stays under the work it
// starts, so that work is followed first.
void zero_pass::step() {
  const task t = tasks_.back();
  tasks_.pop_back();
  spend(1);
  switch (t.kind) {
    case task::marked:
      for (int32_t d : uses_[t.b]) {
        spend(1);
        if (left_side_held(t.a, d)) join(t.a, d);
      }
      return;
    case task::build: {
      const std::span<const int32_t> holders = holders_of(t.a);
      if (t.b + 1 < static_cast<int32_t>(holders.size())) tasks_.push_back({task::build, t.a, t.b + 1, 0});
      if (t.b < static_cast<int32_t>(holders.size())) {
        const int32_t r = holders[t.b];
        std::span<const int32_t> own = rows_[r];
        std::span<const int32_t> left = left_[t.a];
        // Rows that gained X joined when they did; only rows holding X from
        // the start are left.
        if (std::all_of(left.begin(), left.end(),
                        [&](int32_t c) { return std::binary_search(own.begin(), own.end(), c); }))
          join(r, t.a);
      }
      return;
    }
    case task::share: {
      const std::vector<int32_t>& members = members_[t.a];
      if (t.c + 1 < static_cast<int32_t>(members.size())) tasks_.push_back({task::share, t.a, t.b, t.c + 1});
      const int32_t m = members[t.c], column = right_[t.a][t.b];
      if (!has(m, column)) mark(m, column);
      return;
    }
  }
}

// Rows that hold dep's X from the start (a superset: the rows of its
// column with the fewest holders; every row when X is empty).
std::span<const int32_t> zero_pass::holders_of(int32_t dep) const {
  std::span<const int32_t> left = left_[dep];
  if (left.empty()) return all_rows_;
  int32_t fewest = left[0];
  for (int32_t c : left)
    if (columns_[c].size() < columns_[fewest].size()) fewest = c;
  return columns_[fewest];
}

bool zero_pass::finds_complete_row(int64_t budget, bool backwards) {
  backwards_ = backwards;
  const int32_t rows = rows_.size(), deps = left_.size();
  count_.resize(rows);
  for (int32_t r = 0; r < rows; ++r) {
    count_[r] = static_cast<int32_t>(rows_[r].size());
    if (count_[r] == attr_columns_) return found_ = true;
  }
  members_.resize(deps);
  right_marked_.assign(right_.items.size(), false);
  built_.assign(deps, false);
  return go_on(budget);
}

// Each dependency not yet met is started in turn, and the work it starts is
// followed to its end before the next one.
bool zero_pass::go_on(int64_t budget) {
  budget_ += budget;
  const int32_t rows = rows_.size(), deps = left_.size();
  while (!stop()) {
    if (!tasks_.empty()) {
      step();
      continue;
    }
    if (next_dep_ == deps) {
      exhausted_ = true;
      break;
    }
    const int32_t d = backwards_ ? deps - 1 - next_dep_ : next_dep_;
    ++next_dep_;
    std::span<const int32_t> left = left_[d];
    if (built_[d] || std::any_of(left.begin(), left.end(), [&](int32_t c) { return c >= attr_columns_; }))
      continue;
    if (left.empty() && all_rows_.empty())
      for (int32_t r = 0; r < rows; ++r) all_rows_.push_back(r);
    built_[d] = true;
    tasks_.push_back({task::build, d, 0, 0});
  }
  return found_;
}

}  // namespace lossless
