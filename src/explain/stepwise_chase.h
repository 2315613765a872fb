// The chase one equalization at a time, for people to follow: passes over
// the dependency lines in input order until a pass changes nothing. Within
// a line, the rows that agree on its left side are found by grouping, and
// the first row of each group is equalized with every other one on the
// right side. Every recorded step held on the tableau at the moment it was
// taken, so replaying the steps in order from the initial tableau gives the
// final one. The final tableau is the chase's fixpoint: the same whatever
// the order, and the same as the engine's.
#pragma once

#include <cstdint>
#include <vector>

#include "matrix.h"

namespace lossless {

struct chase_step {
  int32_t pass;        // counted from 1
  int32_t dependency;  // index of the dependency line, in input order
  int32_t row_i, row_j;
  equalization change;
  // Index into chase_record::groups: every row that agreed with row_i and
  // row_j; no_group once the groups recorded hold max_recorded_group_rows.
  int32_t group = 0;
  bool operator==(const chase_step&) const = default;
};

// A chase in which each step meets a group that grows by a row (a chain)
// would record groups of cubic size in all; past this many rows in all,
// later steps record no group and name only their pair.
inline constexpr int64_t max_recorded_group_rows = 4'000'000;
inline constexpr int32_t no_group = -1;

// A line of at least min_kept_left_columns distinct columns on the left,
// applied a second time, has its groups of agreeing rows kept from then
// on, about 40 bytes a row, so that applying it again costs the rewrites
// of its left side's columns since, not a sort of every row. A narrower
// left side sorts for about what following those rewrites costs (random
// inputs of 3,000 lines of 1 to 2 names ran 20% slower with every line
// kept), so it is kept only once it has been sorted
// min_sorts_of_narrow_kept times: an input whose chase takes a pass per
// link of a chain (975 passes of 975 lines of 3 names took 8 s) sorts each
// line a few times, not once a pass, while the few passes of a random input
// sort as before. Past max_kept_group_rows rows kept over all lines (about
// 160 MB), later lines are sorted every time they are applied. Either way
// the steps are the same.
inline constexpr int64_t min_kept_left_columns = 4;
inline constexpr int32_t min_sorts_of_narrow_kept = 4;
inline constexpr int64_t max_kept_group_rows = 4'000'000;

struct chase_record {
  std::vector<chase_step> steps;  // in the order taken, so grouped by pass
  int32_t passes = 0;             // the last one changed nothing
  // The groups of rows that agreed on a dependency's left side when a step
  // was taken, each in ascending order; steps taken for one group share it.
  // Each holds both rows of its steps.
  std::vector<std::vector<int32_t>> groups;
};

// Builds m's stepwise rows (inic_matrix) and chases them to the fixpoint;
// m.get_lepesek() holds the final tableau afterwards.
chase_record stepwise_chase(matrix& m);

// Chases m's stepwise rows as they stand, say after a row was added to a
// final tableau (inic_uj_sor). The chase's fixpoint does not depend on the
// order of the equalizations, so this ends where a chase from the initial
// tableau with that row would.
chase_record chase_further(matrix& m);

}  // namespace lossless
