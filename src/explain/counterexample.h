// The counterexample of a lossy decomposition, worked out so that it can be
// checked by eye: the final tableau read as a relation r (each row a tuple,
// each symbol a value), r's projection onto each sub-schema, the tuple of
// their join that r lacks, with the row each part of it comes from, and for
// each dependency the groups of rows of r that agree on its left side (and
// so, r satisfying it, on its right side too).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lossless {

// Projections and agreeing groups are listed only for relations of at most
// this many cells (rows times columns); past it, the projections' sizes
// stand in for their tuples, and their work is bounded below.
inline constexpr int64_t max_listed_relation_cells = 400;
// The projections' sizes take a hash of every row over each sub-schema;
// past this many row-names (rows times the names of all sub-schemas) they
// are not worked out.
inline constexpr int64_t max_counted_projection_cells = 20'000'000;

using tuple = std::vector<int32_t>;

struct relation_view {
  const std::vector<int32_t>& cells;  // row-major, rows x columns
  int32_t rows, columns, attributes;  // the first `attributes` columns are the attribute list
  int32_t at(int32_t r, int32_t c) const {
    return cells[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)];
  }
};

struct counterexample {
  // Every claim below holds: r satisfies each dependency, each projection
  // holds its part of `missing`, taken from row from_rows[i], and no tuple
  // of r equals `missing` over the attribute list.
  bool checked = false;
  bool listed = false;                          // projections and agreeing groups are filled in
  bool sizes_counted = false;                   // projection_sizes is filled in
  std::vector<std::vector<int32_t>> columns;    // per sub-schema, its attribute columns, ascending, each once
  std::vector<std::vector<tuple>> projections;  // per sub-schema, distinct tuples, first appearance first
  std::vector<int64_t> projection_sizes;
  tuple missing;                   // over the attribute list: the distinguished symbol throughout
  std::vector<int32_t> from_rows;  // per sub-schema, the row of r whose projection gives its part
  // Per dependency, the groups of two or more rows that agree on its left
  // side, each ascending, groups in order of their first row.
  std::vector<std::vector<std::vector<int32_t>>> agreeing;
};

// subschemas: each sub-schema's attribute columns as written (repeats
// allowed); left and right: each dependency's sides as columns.
counterexample find_counterexample(const relation_view& r,
                                   const std::vector<std::vector<int32_t>>& subschemas,
                                   const std::vector<std::vector<int32_t>>& left,
                                   const std::vector<std::vector<int32_t>>& right);

}  // namespace lossless
