#include "zero_closure.h"

#include <bit>

zero_closure::zero_closure(int32_t attr_columns, compressed_lists columns, compressed_lists left,
                           compressed_lists right, compressed_lists uses)
    : attr_columns_(attr_columns), columns_(columns), left_(left), right_(right), uses_(uses) {}

// A name no sub-schema holds is never distinguished: such a dependency has
// no members.
bool zero_closure::usable(int32_t dep) const {
  for (int32_t c : left_[dep])
    if (c >= attr_columns_) return false;
  return true;
}

bool zero_closure::member(int32_t row, int32_t dep) const {
  if (narrow_) return (*done_.row_words(row) & x_mask_[dep]) == x_mask_[dep];
  const uint64_t* words = done_.row_words(row);
  for (int32_t c : left_[dep])
    if (!(words[c >> 6] >> (c & 63) & 1)) return false;
  return true;
}

void zero_closure::mark(int32_t row, int32_t column) {
  cells_->set(row, column);
  if (++(*count_)[row] == attr_columns_) found_ = true;
  if (!queued_[row]) {
    queued_[row] = 1;
    dirty_.push_back(row);
  }
}

// The new member takes the Y cells that the others have, and gives them
// those it has; once every Y column is shared, later members are only
// given them, and the list is dropped.
void zero_closure::join(int32_t row, int32_t dep) {
  if (first_[dep] < 0) first_[dep] = row;
  std::vector<int32_t>& members = members_[dep];
  for (int32_t j = right_.begin[dep]; j < right_.begin[dep + 1]; ++j) {
    const int32_t c = right_.items[j];
    if (c >= attr_columns_) continue;
    if (right_zero_[j]) {
      if (!cells_->test(row, c)) mark(row, c);
    } else if (cells_->test(row, c)) {
      right_zero_[j] = 1;
      --missing_[dep];
      for (int32_t m : members)
        if (!cells_->test(m, c)) mark(m, c);
    }
  }
  if (missing_[dep] > 0) {
    members.push_back(row);
  } else if (!members.empty()) {
    std::vector<int32_t>().swap(members);
  }
}

// Looks at the row's cells set since it was last here.
void zero_closure::settle_row(int32_t row) {
  if (narrow_) {
    settle_narrow_row(row);
    return;
  }
  uint64_t* done = done_.row_words(row);
  const uint64_t* cells = cells_->row_words(row);
  for (size_t w = 0; w < done_.words_per_row() && !found_; ++w) {
    // Cells set while this word is looked at are caught by the loop's
    // next round.
    for (uint64_t fresh = cells[w] & ~done[w]; fresh && !found_; fresh = cells[w] & ~done[w]) {
      const int32_t c = static_cast<int32_t>(w * 64) + std::countr_zero(fresh);
      done[w] |= uint64_t{1} << (c & 63);
      for (int32_t d : uses_[c])
        if (member(row, d)) join(row, d);
    }
  }
}

// At most 64 columns: a row's cells are one word, X and Y masks, and a
// settled dependency's join is one OR.
void zero_closure::settle_narrow_row(int32_t row) {
  uint64_t& done = *done_.row_words(row);
  uint64_t& cells = *cells_->row_words(row);
  for (uint64_t fresh = cells & ~done; fresh && !found_; fresh = cells & ~done) {
    const int32_t c = std::countr_zero(fresh);
    done |= uint64_t{1} << c;
    for (int32_t d : uses_[c]) {
      const uint64_t x = x_mask_[d];
      if ((done & x) != x) continue;
      if (missing_[d] > 0) {
        join(row, d);
        continue;
      }
      const uint64_t gained = y_mask_[d] & ~cells;
      if (gained == 0) continue;
      cells |= gained;
      if (((*count_)[row] += std::popcount(gained)) == attr_columns_) found_ = true;
      if (!queued_[row]) {
        queued_[row] = 1;
        dirty_.push_back(row);
      }
    }
  }
}

bool zero_closure::run(bit_matrix& cells, std::vector<int32_t>& count) {
  cells_ = &cells;
  count_ = &count;
  const int32_t rows = static_cast<int32_t>(count.size()), deps = left_.size();
  done_ = cells;
  narrow_ = attr_columns_ <= 64;
  if (narrow_) {
    x_mask_.assign(deps, 0);
    y_mask_.assign(deps, 0);
    for (int32_t d = 0; d < deps; ++d) {
      // An unusable dependency's mask asks for a complete row, which ends
      // the run before any test.
      for (int32_t c : left_[d]) x_mask_[d] |= c < attr_columns_ ? uint64_t{1} << c : ~uint64_t{0};
      for (int32_t c : right_[d])
        if (c < attr_columns_) y_mask_[d] |= uint64_t{1} << c;
    }
  }
  first_.assign(deps, -1);
  missing_.assign(deps, 0);
  right_zero_.assign(right_.items.size(), 0);
  members_.resize(deps);
  queued_.assign(rows, 0);
  for (int32_t r = 0; r < rows; ++r)
    if (count[r] == attr_columns_) return found_ = true;
  // Every dependency meets its members among the starting cells before any
  // new cell is looked at; a new cell then makes a row join only the
  // dependencies whose X it completes.
  for (int32_t d = 0; d < deps && !found_; ++d) {
    missing_[d] = right_[d].size();
    if (!usable(d)) continue;
    const std::span<const int32_t> left = left_[d];
    if (left.empty()) {
      for (int32_t r = 0; r < rows && !found_; ++r) join(r, d);
      continue;
    }
    int32_t fewest = left[0];
    for (int32_t c : left)
      if (columns_[c].size() < columns_[fewest].size()) fewest = c;
    for (int32_t r : columns_[fewest]) {
      if (found_) break;
      if (member(r, d)) join(r, d);
    }
  }
  while (!dirty_.empty() && !found_) {
    const int32_t r = dirty_.back();
    dirty_.pop_back();
    queued_[r] = 0;
    settle_row(r);
  }
  return found_;
}
