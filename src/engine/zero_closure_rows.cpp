// The closure's second strategy: a row at a time, once the column passes
// have spent their budget (see zero_closure.h). Each cell set is looked at
// once, in the dependencies whose X holds its column; a row joins a
// dependency when the last of its X cells is looked at, so it joins each
// once, and a member passes every Y cell it gains on to the other members.
#include <bit>

#include "zero_closure.h"

namespace lossless {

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
  queue(row);
}

void zero_closure::queue(int32_t row) {
  if (!queued_[row]) {
    queued_[row] = 1;
    dirty_.push_back(row);
  }
}

// The new member takes the Y cells that the others have, and gives them
// those it has; once every Y column is shared, later members are only
// given them.
void zero_closure::join(int32_t row, int32_t dep) {
  if (first_[dep] < 0) first_[dep] = row;
  for (int32_t j = right_.begin[dep]; j < right_.begin[dep + 1]; ++j) {
    const int32_t c = right_.items[j];
    if (c >= attr_columns_) continue;
    if (right_zero_[j]) {
      if (!cells_->test(row, c)) mark(row, c);
    } else if (cells_->test(row, c)) {
      share(dep, j);
    }
  }
  if (missing_[dep] > 0) members_[dep].push_back(row);
}

// Right side item j of dep has become distinguished in a member: every
// member gets it. Once every Y column is shared, the members are no longer
// listed.
void zero_closure::share(int32_t dep, int32_t j) {
  const int32_t c = right_.items[j];
  right_zero_[j] = 1;
  --missing_[dep];
  for (int32_t m : members_[dep])
    if (!cells_->test(m, c)) mark(m, c);
  if (missing_[dep] == 0) std::vector<int32_t>().swap(members_[dep]);
}

// Every dependency meets its members among the cells found so far before
// any newer cell is looked at; a newer cell then makes a row join only the
// dependencies whose X it completes.
void zero_closure::run_rows() {
  const int32_t deps = left_.size();
  done_ = *cells_;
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
  right_zero_.assign(right_.items.size(), 0);
  queued_.assign(rows_, 0);
  for (int32_t d = 0; d < deps && !found_; ++d) {
    missing_[d] = right_[d].size();
    if (usable(d) && members_by_column(d)) for_each_member([&](int32_t r) { join(r, d); });
  }
  std::vector<uint64_t>().swap(by_column_);
  while (!dirty_.empty() && !found_) {
    const int32_t r = dirty_.back();
    dirty_.pop_back();
    queued_[r] = 0;
    settle_row(r);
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
      share_gained(row, c);
    }
  }
}

// A member that gains a Y cell through another dependency gives it to the
// other members, as if it had held it when it joined.
void zero_closure::share_gained(int32_t row, int32_t column) {
  for (int32_t d : right_uses()[column]) {
    if (missing_[d] == 0 || !member(row, d)) continue;
    int32_t j = right_.begin[d];
    while (right_.items[j] != column) ++j;
    if (!right_zero_[j]) share(d, j);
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
      queue(row);
    }
    share_gained(row, c);
  }
}

}  // namespace lossless
