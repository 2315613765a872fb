// The tableau of the stepwise chase: every cell holds its symbol (0 the
// distinguished one, r + 1 the own symbol of row r), and a column can be
// rewritten from one symbol to another at the cost of the cells that hold
// it, not of the whole column. A symbol is only ever replaced by a smaller
// one, so a cell of row r always holds a value from 0 to r + 1, and cells
// that are equal once stay equal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lossless {

// One rewrite: in `column`, every cell that held `from` now holds `to`
// (to < from).
struct equalization {
  int32_t column, from, to;
  bool operator==(const equalization&) const = default;
};

class stepwise_rows {
 public:
  // cells is row-major, rows x columns, each cell 0 or its row's own symbol.
  void build(int32_t rows, int32_t columns, std::vector<int32_t> cells);

  // Appends a row of columns() cells, each 0 or the new row's own symbol.
  void add_row(std::span<const int32_t> row);

  int32_t rows() const { return rows_; }
  int32_t columns() const { return columns_; }
  int32_t at(int32_t row, int32_t column) const { return cells_[index(row, column)]; }
  // Row-major, as build() takes them.
  const std::vector<int32_t>& cells() const { return cells_; }

  // The rows whose cell in column holds symbol, in no particular order.
  void holders(int32_t column, int32_t symbol, std::vector<int32_t>& rows) const;

  // The same list one row at a time: its first row, and the row after a
  // given one; -1 past the end. equalize() appends the losing symbol's rows
  // to the survivor's list as they stood, so walking on from the loser's
  // first row, taken before the rewrite, lists exactly the cells rewritten.
  int32_t first_holder(int32_t column, int32_t symbol) const { return first_[holder_index(column, symbol)]; }
  int32_t next_holder(int32_t row, int32_t column) const { return next_[index(row, column)]; }

  // Makes cells (i, column) and (j, column) equal: the larger symbol gives
  // way to the smaller in every cell of the column. Answers false, changing
  // nothing, when they are equal already.
  bool equalize(int32_t i, int32_t j, int32_t column, equalization& step);

 private:
  size_t index(int32_t row, int32_t column) const {
    return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
  }
  size_t holder_index(int32_t column, int32_t symbol) const {
    return static_cast<size_t>(column) * static_cast<size_t>(rows_ + 1) + static_cast<size_t>(symbol);
  }

  int32_t rows_ = 0, columns_ = 0;
  std::vector<int32_t> cells_;
  // Per column and symbol, a list of the rows whose cell holds it: first_
  // and last_ by (column, symbol), next_ by cell; -1 ends a list.
  std::vector<int32_t> first_, last_, next_;
};

}  // namespace lossless
