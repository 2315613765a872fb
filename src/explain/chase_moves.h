// The chase in moves, as a textbook writes it: "rows 1, 2, 3 agree on A,
// so their B becomes a". A move is what one group of agreeing rows does to
// one column of a dependency's right side: every symbol the group holds
// there gives way to the smallest, in one go, where the steps take one
// symbol at a time. Steps on different columns commute, so replaying the
// moves in order gives, at the end of each group's moves, the tableau the
// steps give at the same point, and at the end the final tableau.
#pragma once

#include <cstdint>
#include <vector>

#include "stepwise_chase.h"

namespace lossless {

struct chase_move {
  int32_t pass;        // counted from 1
  int32_t dependency;  // index of the dependency line, in input order
  // The rows that agreed on the left side, ascending: the step's group when
  // it was recorded, else the rows the move's steps name.
  std::vector<int32_t> rows;
  int32_t column;
  std::vector<int32_t> from;  // the symbols that give way, ascending
  int32_t to;                 // the symbol every one of them becomes
  // Indexes into chase_record::steps of the move's first and last step.
  // Steps between them on other columns belong to the moves of the same
  // group on those columns.
  int32_t first_step, last_step;
  bool operator==(const chase_move&) const = default;
};

// The moves of a chase, in the order of their first steps; every step is
// in exactly one.
std::vector<chase_move> chase_moves(const chase_record& chase);

}  // namespace lossless
