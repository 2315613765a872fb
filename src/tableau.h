// The chase as congruence closure over a sparse tableau.
//
// Every column is a union-find over cells. The distinguished cells of a
// column start as one class; a cell holding its row's own symbol is
// implicit (no memory) until the chase first merges it. For each
// dependency X->Y a signature table maps the classes of a row's X cells to
// one row with those classes: a second row with the same signature agrees
// on X, so their Y cells are merged. When two classes of column c merge, the
// smaller one's rows are re-keyed, and only in the tables whose X holds c.
// The result is the chase's fixpoint, whatever the order of the
// dependencies.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "names.h"

class tableau {
 public:
  // Columns are attr's names in attr's order, then every dependency name
  // that attr lacks. Sub-schema names missing from attr are ignored; attr
  // must hold distinct names.
  void build(const std::vector<std::string>& attr, const std::vector<name_list>& halmazok,
             const std::map<name_list, name_list>& fugg);

  // Chases until the fixpoint, or until some row holds the distinguished
  // symbol in every column of attr; answers whether such a row exists.
  bool chase();

  // Whether cell (row, column) holds the distinguished symbol now.
  bool distinguished(int32_t row, int32_t column) const;

 private:
  struct node {
    int32_t parent;
    int32_t size;  // cells in the class, valid at roots
    int32_t next;  // circular list of the class's nodes
    int32_t row;   // the cell's row, or -1 for a column's distinguished cells
    int32_t column;
    bool zero;  // the class holds the distinguished symbol, valid at roots
  };
  struct pending_union {
    int32_t column, row_a, row_b;
  };

  int32_t find(int32_t n) const;
  bool holds(int32_t row, int32_t column) const;
  int32_t class_of(int32_t row, int32_t column) const;  // -1: implicit own symbol
  int32_t materialize(int32_t row, int32_t column);
  template <typename Visit>
  void for_each_row(int32_t root, Visit visit) const;

  bool signature(int32_t row, int32_t dep, uint64_t& hash) const;
  bool same_signature(int32_t a, int32_t b, int32_t dep) const;
  void enter(int32_t row, int32_t dep);
  void leave(int32_t row, int32_t dep);
  void unite(const pending_union& u);
  void count_zero(int32_t row, int32_t column);

  int32_t rows_ = 0, attr_columns_ = 0, columns_ = 0;
  // Compressed lists: the sorted attr columns of each row, the rows of each
  // attr column, each dependency's X and Y, and the dependencies whose X
  // holds each column.
  std::vector<int32_t> row_begin_, row_columns_;
  std::vector<int32_t> column_begin_, column_rows_;
  std::vector<int32_t> x_begin_, x_columns_, y_begin_, y_columns_;
  std::vector<int32_t> uses_begin_, uses_deps_;

  mutable std::vector<node> nodes_;                                            // find() compresses paths
  std::unordered_map<uint64_t, int32_t> own_cells_;                            // row << 32 | column -> node
  std::unordered_multimap<uint64_t, std::pair<int32_t, int32_t>> signatures_;  // -> dep, row
  std::vector<int32_t> zero_count_;  // per row, distinguished cells in attr columns
  std::vector<pending_union> work_;
  bool found_ = false;
};
