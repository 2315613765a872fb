#include "zero_closure.h"

#include <bit>

namespace lossless {

zero_closure::zero_closure(int32_t attr_columns, compressed_lists left, compressed_lists right,
                           compressed_lists uses)
    : attr_columns_(attr_columns), left_(left), right_(right), uses_(uses) {}

bool zero_closure::run(bit_matrix& cells, std::vector<int32_t>& count) {
  cells_ = &cells;
  count_ = &count;
  rows_ = static_cast<int32_t>(count.size());
  const int32_t deps = left_.size();
  first_.assign(deps, -1);
  missing_.assign(deps, 0);
  members_.assign(deps, {});
  for (int32_t r = 0; r < rows_; ++r)
    if (count[r] == attr_columns_) return found_ = true;

  column_words_ = (static_cast<size_t>(rows_) + 63) / 64;
  by_column_.assign(static_cast<size_t>(attr_columns_) * column_words_, 0);
  scratch_.assign(column_words_, 0);
  for (int32_t r = 0; r < rows_; ++r) {
    const uint64_t* words = cells.row_words(r);
    for (size_t w = 0; w < cells.words_per_row(); ++w)
      for (uint64_t bits = words[w]; bits; bits &= bits - 1) {
        const int32_t c = static_cast<int32_t>(w * 64) + std::countr_zero(bits);
        column(c)[r >> 6] |= uint64_t{1} << (r & 63);
      }
  }
  // Every item of the input may pay for a pass over one column, and the
  // whole bitmap for a few passes.
  int64_t items = static_cast<int64_t>(left_.items.size() + right_.items.size());
  for (int32_t n : count) items += n;
  list_right_uses();
  budget_ = column_budget *
            (items * static_cast<int64_t>(column_words_) + 8 * static_cast<int64_t>(by_column_.size()));
  const bool fixpoint = run_columns();
  columns_to_rows();
  if (found_) return true;
  if (fixpoint) {
    describe_fixpoint();
  } else {
    run_rows();
  }
  // The chase keeps this object for the members only.
  std::vector<uint64_t>().swap(by_column_);
  std::vector<uint64_t>().swap(scratch_);
  done_ = bit_matrix();
  return found_;
}

// The dependencies whose Y holds each attribute column.
void zero_closure::list_right_uses() {
  transpose(right_, attr_columns_, right_uses_begin_, right_uses_items_);
}

// A name no sub-schema holds is never distinguished: such a dependency has
// no members.
bool zero_closure::usable(int32_t dep) const {
  for (int32_t c : left_[dep])
    if (c >= attr_columns_) return false;
  return true;
}

// Leaves dep's members in scratch_ and answers whether it has any.
bool zero_closure::members_by_column(int32_t dep) {
  const std::span<const int32_t> left = left_[dep];
  uint64_t any = 0;
  if (left.empty()) {
    for (size_t w = 0; w < column_words_; ++w) scratch_[w] = ~uint64_t{0};
    if (rows_ & 63) scratch_[column_words_ - 1] = (uint64_t{1} << (rows_ & 63)) - 1;
    return rows_ > 0;
  }
  const uint64_t* first = column(left[0]);
  for (size_t w = 0; w < column_words_; ++w) scratch_[w] = first[w];
  for (size_t i = 1; i < left.size(); ++i) {
    const uint64_t* col = column(left[i]);
    for (size_t w = 0; w < column_words_; ++w) scratch_[w] &= col[w];
  }
  for (size_t w = 0; w < column_words_; ++w) any |= scratch_[w];
  return any != 0;
}

// Answers whether some Y column grew; each one that did is given to every
// member.
bool zero_closure::apply(int32_t dep) {
  budget_ -= static_cast<int64_t>(column_words_ * (left_[dep].size() + 2 * right_[dep].size() + 1));
  if (!members_by_column(dep)) return false;
  bool grew = false;
  for (int32_t y : right_[dep]) {
    if (y >= attr_columns_) continue;
    uint64_t* col = column(y);
    uint64_t has = 0, lacks = 0;
    for (size_t w = 0; w < column_words_; ++w) {
      has |= scratch_[w] & col[w];
      lacks |= scratch_[w] & ~col[w];
    }
    if (!has || !lacks) continue;
    for (size_t w = 0; w < column_words_; ++w) col[w] |= scratch_[w];
    grew = true;
  }
  return grew;
}

// Rounds over the queued dependencies; a column that grows queues the
// dependencies whose X holds it for the next round. Answers whether the
// fixpoint was reached within the budget.
bool zero_closure::run_columns() {
  const int32_t deps = left_.size();
  std::vector<int32_t> now, next;
  std::vector<char> queued(deps, 0);
  const compressed_lists right_uses = this->right_uses();
  for (int32_t d = 0; d < deps; ++d)
    if (usable(d)) {
      now.push_back(d);
      queued[d] = 1;
    }
  while (!now.empty()) {
    for (int32_t d : now) {
      if (budget_ < 0) return false;
      queued[d] = 0;
      if (!apply(d)) continue;
      // A grown column may give a member of another dependency a cell to
      // share: X columns gain members, Y columns cells to give.
      for (int32_t y : right_[d]) {
        if (y >= attr_columns_) continue;
        for (const compressed_lists& deps_of : {uses_, right_uses})
          for (int32_t e : deps_of[y])
            if (!queued[e] && usable(e)) {
              queued[e] = 1;
              next.push_back(e);
            }
      }
    }
    now.swap(next);
    next.clear();
  }
  return true;
}

void zero_closure::columns_to_rows() {
  for (int32_t c = 0; c < attr_columns_; ++c) {
    const uint64_t* col = column(c);
    for (size_t w = 0; w < column_words_; ++w)
      for (uint64_t bits = col[w]; bits; bits &= bits - 1)
        cells_->set(static_cast<int32_t>(w * 64) + std::countr_zero(bits), c);
  }
  for (int32_t r = 0; r < rows_; ++r) {
    const uint64_t* words = cells_->row_words(r);
    int32_t n = 0;
    for (size_t w = 0; w < cells_->words_per_row(); ++w) n += std::popcount(words[w]);
    (*count_)[r] = n;
    if (n == attr_columns_) found_ = true;
  }
}

// At the fixpoint a Y column holds all of a dependency's members or none.
void zero_closure::describe_fixpoint() {
  for (int32_t d = 0; d < left_.size(); ++d) {
    if (!usable(d) || !members_by_column(d)) continue;
    for (int32_t y : right_[d]) {
      if (y >= attr_columns_) {
        ++missing_[d];
        continue;
      }
      const uint64_t* col = column(y);
      uint64_t has = 0;
      for (size_t w = 0; w < column_words_; ++w) has |= scratch_[w] & col[w];
      if (!has) ++missing_[d];
    }
    for_each_member([&](int32_t r) {
      if (first_[d] < 0) first_[d] = r;
      if (missing_[d] > 0) members_[d].push_back(r);
    });
  }
}

}  // namespace lossless
