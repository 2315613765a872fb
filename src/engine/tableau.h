// The chase as congruence closure over a sparse tableau.
//
// Every column is a union-find over cells. The distinguished cells of a
// column start as one class; a cell holding its row's own symbol is
// implicit (no node) until the chase first merges it. Small tableaux keep
// every cell in one array, middle-sized ones two bits per cell, large ones
// only the cells that were merged. For each
// dependency X->Y a signature table maps the classes of a row's X cells to
// one row with those classes: a second row with the same signature agrees
// on X, so their Y cells are merged. When two classes of column c merge, the
// smaller one's rows are re-keyed, and only in the tables whose X holds c.
// The result is the chase's fixpoint, whatever the order of the
// dependencies. Dependencies with the same X share one table.
//
// The pieces, one file each: tableau_build.cpp (the lists the rest reads),
// tableau_cells.cpp (the three cell storage forms), bit_matrix.h (the
// middle form's bits), cell_index.h and signature_table.h (the two hash
// tables), tableau.cpp (the chase loop and
// the unions), zero_pass.h (a quick search for an all-distinguished row
// that settles most lossless inputs before the chase), partition_chase.h
// (the whole chase as row partitions, when every left side is one column)
// and zero_closure.h
// (the distinguished cells that distinguished cells alone imply, from which
// the dense and bitmap forms start the chase). docs/engine.md walks
// through them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "bit_matrix.h"
#include "cell_index.h"
#include "chunked_vector.h"
#include "names.h"
#include "partition_chase.h"
#include "signature_table.h"

namespace lossless {

class zero_closure;

class tableau {
 public:
  // A row keeps acquired distinguished cells in a bitmap once it has this
  // many (or a 128th of the attribute list, if more). Tests lower it to
  // reach the bitmap path on small inputs.
  static inline int32_t min_bitmap_zeros = 64;

  // Tableaux of at most this many cells hold every cell in one array, which
  // is faster than the sparse form and costs little at that size. Tests set
  // it to 0 to reach the sparse form on small inputs.
  static inline int64_t max_dense_cells = 1 << 20;

  // Larger tableaux of at most this many cells keep two bits per cell
  // (distinguished; has a node), 32 MiB at most, so that neither a
  // distinguished nor an implicit cell costs a hash lookup; only cells in
  // own-symbol classes are looked up in the cell index. Beyond it the
  // sparse form pays per merged cell only. Tests set it to 0 to reach the
  // sparse form on small inputs.
  static inline int64_t max_bitmap_cells = int64_t{1} << 27;

  // The quick search for an all-distinguished row (zero_pass) may spend
  // this many steps per item of the input. Tests set it to 0 to leave the
  // whole verdict to the chase.
  static inline int64_t zero_pass_budget = 8;

  // Whether the dense and bitmap forms start the chase from the fixpoint
  // of distinguished cells alone (zero_closure). Tests turn it off to reach
  // the chase's own way of filling the tables there.
  static inline bool zero_closure_first = true;

  // Whether an input whose every dependency has a one-column left side is
  // chased as partitions of the rows (partition_chase) before the cells
  // are. Tests turn it off to reach the cell chase on such inputs.
  static inline bool partitions_first = true;

  // Columns are attr's names in attr's order, then every dependency name
  // that attr lacks. Sub-schema names missing from attr are ignored; attr
  // must hold distinct ids below name_count. Dependency i is
  // left_sides[i] -> right_sides[i].
  void build(const std::vector<name_id>& attr, int32_t name_count, const id_lists& halmazok,
             const id_lists& left_sides, const id_lists& right_sides);

  // Chases until the fixpoint, or until some row holds the distinguished
  // symbol in every column of attr; answers whether such a row exists.
  bool chase();

  // Whether cell (row, column) holds the distinguished symbol now.
  bool distinguished(int32_t row, int32_t column) const;

 private:
  // Node c (c < the attribute list's width) is column c's distinguished
  // class. It is always a root and never lists its cells: a cell that joins
  // it is only recorded as mapping to c (in dense_cells_, zero_cells_, own_cells_ or its
  // row's bitmap), and its node is recycled. Other nodes are own-symbol
  // cells.
  struct node {
    int32_t parent;  // at a root, minus the number of cells in the class
    int32_t next;    // circular list of the class's nodes
    int32_t row;
  };
  struct pending_union {
    int32_t column, row_a, row_b;
  };

  void merge_equal_left_sides();
  void note_single_column_deps();
  bool single_column(int32_t dep) const { return x_begin_[dep + 1] - x_begin_[dep] == 1; }
  void start_cells();
  void start_bitmaps();
  bool quick_zero_pass() const;
  int64_t input_size() const;
  bool settled_by_partitions(int64_t budget);
  bool seed_zero_closure(zero_closure& closure);
  void enter_members(const zero_closure& closure, int32_t dep);
  int32_t find(int32_t n) const {
    while (nodes_[n].parent >= 0) {
      const int32_t up = nodes_[n].parent, above = nodes_[up].parent;
      if (above < 0) return up;
      nodes_[n].parent = above;  // path halving
      n = above;
    }
    return n;
  }
  int32_t class_size(int32_t root) const { return -nodes_[root].parent; }
  bool holds(int32_t row, int32_t column) const;
  // -1: implicit own symbol. The dense and bitmap forms answer here, the
  // chase's most frequent question, without a call.
  int32_t class_of(int32_t row, int32_t column) const {
    if (bitmaps_) {
      if (column < attr_columns_ && zero_cells_.test(row, column)) return column;
      if (!node_cells_.test(row, column)) return -1;
    } else if (dense_) {
      const int32_t n = dense_cells_[dense_index(row, column)];
      return n < 0 ? -1 : find(n);
    }
    return stored_class_of(row, column);
  }
  int32_t stored_class_of(int32_t row, int32_t column) const;
  int32_t materialize(int32_t row, int32_t column);
  void note_explicit(int32_t row, int32_t column);
  void enter_with_new_cell(int32_t row, int32_t column);
  void limit_enterable(int32_t row);
  bool explicit_x(int32_t row, int32_t dep) const;
  bool x_holds(int32_t dep, int32_t column) const;
  bool is_zero(int32_t root) const { return root < attr_columns_; }
  // The bitmap form has at most 2^27 cells.
  uint32_t bitmap_key(int32_t row, int32_t column) const {
    return static_cast<uint32_t>(dense_index(row, column));
  }
  size_t dense_index(int32_t row, int32_t column) const {
    return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
  }
  void leave_rekey_rows(int32_t column);
  void enter_rekeyed();

  bool signature(int32_t row, int32_t dep, uint64_t& hash, bool& all_zero) const;
  bool same_signature(int32_t a, int32_t b, int32_t dep) const;
  // no_signature: an X cell is still implicit; there_already: the row
  // stands in the table; entered: it stands there now, or met the row that
  // does and pushed the unions of their Y cells.
  enum class entry { no_signature, there_already, entered };
  entry enter(int32_t row, int32_t dep);
  void drain();
  void unite(const pending_union& u);
  void count_zero(int32_t row, int32_t column);
  bool in_zero_bitmap(int32_t row, int32_t column) const;
  void set_zero(int32_t row, int32_t column);
  void forget_node(int32_t row, int32_t column);

  int32_t rows_ = 0, attr_columns_ = 0, columns_ = 0;
  // Compressed lists: the sorted attr columns of each row, the rows of each
  // attr column, each dependency's X and Y, and the dependencies whose X
  // holds each column.
  std::vector<int32_t> row_begin_, row_columns_;
  std::vector<int32_t> column_begin_, column_rows_;
  std::vector<int32_t> x_begin_, x_columns_, y_begin_, y_columns_;
  std::vector<int32_t> uses_begin_, uses_deps_;

  bool dense_ = false, bitmaps_ = false;
  bool bitmaps_wanted_ = false;         // the bitmap form, from the chase's first union on
  bit_matrix zero_cells_, node_cells_;  // the bitmap form's two bits per cell
  std::vector<int32_t> dense_cells_;    // node of each cell, -1 while implicit
  mutable chunked_vector<node> nodes_;  // find() compresses paths
  cell_index own_cells_;                // the sparse form's merged cells
  // In front of own_cells_: bit column % 32 of a row's word is set once a
  // cell of the row in such a column has an entry there, so most lookups
  // that would find nothing (an implicit cell) never touch the index, a
  // table of tens of megabytes. Entries erased later leave their bit set.
  std::vector<uint32_t> indexed_columns_;
  bool maybe_indexed(int32_t row, int32_t column) const {
    return indexed_columns_.empty() || (indexed_columns_[row] >> (column & 31) & 1);
  }
  void note_indexed(int32_t row, int32_t column) {
    if (!indexed_columns_.empty()) indexed_columns_[row] |= uint32_t{1} << (column & 31);
  }
  compact_cell_index bitmap_cells_;  // the bitmap form's cells that have a node
  signature_table signatures_;
  std::vector<int32_t> zero_rep_;  // per dependency, a row with X all distinguished, or -1
  // A dependency whose X is one column needs no table: the rows of one
  // class of that column must agree on Y, so a class's root node's row
  // stands for all of them, and merging two classes unites their two
  // representatives' Y cells instead of re-keying every row of one.
  std::vector<int32_t> single_column_dep_;  // per column, or -1
  // Per column, dependencies with more X columns; empty when there are
  // none, and so are enterable_ and enterable_dropped_.
  std::vector<int32_t> wide_uses_;
  int32_t wide_uses(int32_t column) const { return wide_uses_.empty() ? 0 : wide_uses_[column]; }
  // Per row, the dependencies whose X cells it holds all explicitly: the
  // only tables it can be in, so the only ones a merge re-keys it in. A
  // dependency with one X column has no table and is not listed.
  // Past enterable_limit a row's list is dropped, and the column's own list
  // of dependencies is scanned instead.
  static constexpr size_t enterable_limit = 64;
  std::vector<std::vector<int32_t>> enterable_;
  std::vector<bool> enterable_dropped_;
  int32_t free_node_ = -1;  // recycled nodes, chained through next
  // The sparse form's rows that collected many distinguished cells keep
  // them in a bitmap of their own: bitmap k is words k * words_per_zero_bitmap()
  // onwards of zero_bitmap_words_.
  std::vector<int32_t> zero_bitmap_of_;  // per row, -1 until worth it; empty until the first
  // Most lossy inputs never make one, and then this spares a cache miss.
  int32_t zero_bitmap(int32_t row) const { return zero_bitmap_of_.empty() ? -1 : zero_bitmap_of_[row]; }
  std::vector<uint64_t> zero_bitmap_words_;
  size_t words_per_zero_bitmap() const { return (static_cast<size_t>(attr_columns_) + 63) / 64; }
  size_t zero_bitmap_index(int32_t k, int32_t column) const {
    return static_cast<size_t>(k) * words_per_zero_bitmap() + static_cast<size_t>(column >> 6);
  }
  int32_t bitmap_threshold_ = 0;
  std::vector<int32_t> zero_count_;  // per row, distinguished cells in attr columns
  std::vector<pending_union> work_;  // a stack
  std::vector<int32_t> rekey_;
  std::vector<std::pair<int32_t, int32_t>> rekeyed_;  // row, dep
  // Set when the partitions gave the verdict; they then answer
  // distinguished() too.
  std::optional<partition_chase> partitions_;
  bool found_ = false;
};

}  // namespace lossless
