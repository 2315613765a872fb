#include "chase_moves.h"

#include <algorithm>

namespace lossless {

namespace {

// Steps of one group on one dependency in one pass come in a run: the
// group's first row meets each other row, a column at a time.
bool same_group(const chase_step& a, const chase_step& b) {
  return a.pass == b.pass && a.dependency == b.dependency && a.row_i == b.row_i && a.group == b.group;
}

void sort_unique(std::vector<int32_t>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

// The moves of the run of steps [begin, end), in the order of their
// columns' first steps.
void add_moves_of_run(const chase_record& chase, size_t begin, size_t end, std::vector<chase_move>& moves) {
  const chase_step& head = chase.steps[begin];
  std::vector<int32_t> rows;
  if (head.group != no_group) {
    rows = chase.groups[head.group];
  } else {
    for (size_t k = begin; k < end; ++k)
      rows.insert(rows.end(), {chase.steps[k].row_i, chase.steps[k].row_j});
    sort_unique(rows);
  }
  const size_t first_move = moves.size();
  for (size_t k = begin; k < end; ++k) {
    const chase_step& s = chase.steps[k];
    auto move = std::find_if(moves.begin() + static_cast<std::ptrdiff_t>(first_move), moves.end(),
                             [&](const chase_move& m) { return m.column == s.change.column; });
    if (move == moves.end()) {
      moves.push_back({s.pass,
                       s.dependency,
                       rows,
                       s.change.column,
                       {},
                       s.change.to,
                       static_cast<int32_t>(k),
                       static_cast<int32_t>(k)});
      move = moves.end() - 1;
    }
    move->from.push_back(s.change.from);
    // The first row holds the smallest symbol met so far, so the last
    // step's is the one the whole group ends with.
    move->to = s.change.to;
    move->last_step = static_cast<int32_t>(k);
  }
  for (size_t m = first_move; m < moves.size(); ++m) sort_unique(moves[m].from);
}

}  // namespace

std::vector<chase_move> chase_moves(const chase_record& chase) {
  std::vector<chase_move> moves;
  for (size_t begin = 0, end; begin < chase.steps.size(); begin = end) {
    for (end = begin + 1; end < chase.steps.size() && same_group(chase.steps[begin], chase.steps[end]);)
      ++end;
    add_moves_of_run(chase, begin, end, moves);
  }
  return moves;
}

}  // namespace lossless
