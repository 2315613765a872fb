// The chase when every dependency has a one-column left side.
//
// A column's cells then only ever say which rows agree there: the fixpoint
// is a partition of the rows per column, the least one in which each
// column's distinguished cells form one class and every dependency x->y
// makes column y's partition coarser than column x's (rows that agree on x
// agree on y). Columns that reach one another through dependencies (one
// strongly connected component of the graph of edges x->y) therefore end
// with equal partitions. Each component's partition is built once, in
// topological order: its columns' distinguished cells, joined with the
// classes of every component with an edge into it. A row holds the
// distinguished symbol in column c when it is in the class of c's
// distinguished cells.
//
// Cost: the rows of every component's classes, which the classes of its
// predecessors are part of, so O(R) per component on a dense fixpoint, and
// quadratic in the length of a chain; run() gives up past a budget.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "compressed_lists.h"

namespace lossless {

class partition_chase {
 public:
  // column_rows: the rows of each attribute column (0 to attr_columns - 1),
  // whose cells hold the distinguished symbol from the start; left and
  // right: each dependency's columns, one column on the left; columns from
  // attr_columns to columns - 1 are names no sub-schema holds.
  partition_chase(int32_t rows, int32_t attr_columns, int32_t columns, compressed_lists column_rows,
                  compressed_lists left, compressed_lists right);

  // lossless stops at the first row found in every attribute column's
  // distinguished class; gave_up: the classes kept would hold more than
  // max_entries rows in all, or building them would take more than eight
  // times that many steps; nothing computed is then of use.
  enum class outcome { lossless, lossy, gave_up };
  outcome run(int64_t max_entries);

  // After lossy: whether cell (row, column) holds the distinguished symbol
  // at the fixpoint. A column whose component leads to no other is gathered
  // again on the first question about it: fast enough for tests, which ask
  // about every cell; the verdict never needs it. Not safe to call from two
  // threads at once.
  bool distinguished(int32_t row, int32_t column) const;

 private:
  void find_components();
  bool lone_source(int32_t k) const;
  void gather(int32_t k) const;
  void store_classes(int32_t k);
  bool count_zero_cells(int32_t k);
  std::span<const int32_t> class_rows(int32_t m) const;
  int32_t slot(int32_t row) const;
  void release_slots() const;
  int32_t root(int32_t s) const;
  void unite(int32_t a, int32_t b) const;

  int32_t rows_, attr_columns_, columns_;
  compressed_lists column_rows_, left_, right_;

  // The graph: for each column, the X columns of the dependencies whose Y
  // holds it.
  std::vector<int32_t> in_begin_, in_from_;
  // Components, numbered as Tarjan's algorithm closes them on the edges
  // turned round: every edge between two components goes from a lower
  // number to a higher one, so they are built in numeric order.
  std::vector<int32_t> component_of_, component_begin_, component_columns_;
  std::vector<bool> has_successor_;  // per component: an edge leads out of it

  // The classes of each component with a successor, its rows sorted within
  // each class. Others keep none: their cells are counted as they are built.
  std::vector<int32_t> first_class_;  // per component, into class_begin_
  std::vector<int32_t> class_begin_;  // into class_rows_
  std::vector<int32_t> class_rows_;
  // Per attribute column, the class of its distinguished cells: -1 when no
  // row holds the column, own_rows when the class is its column list,
  // in_sink when its component keeps no classes.
  static constexpr int32_t own_rows = -2, in_sink = -3;
  std::vector<int32_t> zero_class_;

  // The component gathered last (distinguished() keeps it): a union-find
  // over the rows it involves. parent_ holds minus a class's size at a root.
  mutable std::vector<int32_t> slot_of_row_;  // -1 for rows not involved
  mutable std::vector<int32_t> slot_rows_, parent_;
  mutable int32_t gathered_ = -1;
  mutable std::vector<int32_t> applied_;  // per component, the stamp of the gather that last pulled it
  mutable int32_t stamp_ = 0;
  mutable int64_t work_ = 0;
  std::vector<int32_t> order_, class_of_root_, sizes_, places_;

  std::vector<int32_t> zero_count_;  // per row, attribute columns whose distinguished class holds it
};

}  // namespace lossless
