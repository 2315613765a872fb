#include "stepwise.h"

#include <algorithm>
#include <utility>

namespace lossless {

void stepwise_rows::build(int32_t rows, int32_t columns, std::vector<int32_t> cells) {
  rows_ = rows;
  columns_ = columns;
  cells_ = std::move(cells);
  const size_t lists = static_cast<size_t>(columns) * static_cast<size_t>(rows + 1);
  first_.assign(lists, -1);
  last_.assign(lists, -1);
  next_.assign(cells_.size(), -1);
  for (int32_t r = rows - 1; r >= 0; --r)
    for (int32_t c = 0; c < columns; ++c) {
      const size_t list = holder_index(c, at(r, c));
      if (first_[list] < 0) last_[list] = r;
      next_[index(r, c)] = first_[list];
      first_[list] = r;
    }
}

bool stepwise_rows::equalize(int32_t i, int32_t j, int32_t column, equalization& step) {
  const int32_t a = at(i, column), b = at(j, column);
  if (a == b) return false;
  step = {column, std::max(a, b), std::min(a, b)};
  const size_t from = holder_index(column, step.from), to = holder_index(column, step.to);
  for (int32_t r = first_[from]; r >= 0; r = next_[index(r, column)]) cells_[index(r, column)] = step.to;
  // The losing symbol's rows join the survivor's list; list order does not
  // matter to anyone.
  next_[index(last_[to], column)] = first_[from];
  last_[to] = last_[from];
  first_[from] = last_[from] = -1;
  return true;
}

void stepwise_rows::add_row(std::span<const int32_t> row) {
  std::vector<int32_t> cells = std::move(cells_);
  cells.insert(cells.end(), row.begin(), row.end());
  build(rows_ + 1, columns_, std::move(cells));
}

void stepwise_rows::holders(int32_t column, int32_t symbol, std::vector<int32_t>& rows) const {
  rows.clear();
  for (int32_t r = first_[holder_index(column, symbol)]; r >= 0; r = next_[index(r, column)])
    rows.push_back(r);
}

}  // namespace lossless
