// The moves of a chase against the steps they group.
#include "chase_moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "matrix.h"
#include "reader.h"
#include "workloads.h"

namespace lossless {
namespace {

struct chased {
  chase_record record;
  std::vector<int32_t> initial, final_tableau;
  int32_t columns = 0;
};

chased chase_of(const std::string& input) {
  matrix m;
  read_decomposition(input, m);
  m.inic_matrix();
  chased c;
  c.columns = static_cast<int32_t>(m.get_oszlopok().size());
  c.initial = m.get_lepesek().cells();
  c.record = stepwise_chase(m);
  c.final_tableau = m.get_lepesek().cells();
  return c;
}

// In column `column`, every symbol of `from` becomes `to`.
void replace(std::vector<int32_t>& cells, int32_t columns, int32_t column, const std::vector<int32_t>& from,
             int32_t to) {
  for (size_t k = static_cast<size_t>(column); k < cells.size(); k += static_cast<size_t>(columns))
    if (std::binary_search(from.begin(), from.end(), cells[k])) cells[k] = to;
}

TEST(ChaseMoves, AGroupsSymbolsGiveWayInOneMove) {
  // Rows 1, 2 and 3 agree on A: the steps take B's and C's symbols one at
  // a time, the moves each column in one go.
  const chased c = chase_of("A,B\nA,C\nA,D\n\nA->B,C\n");
  const std::vector<chase_move> moves = chase_moves(c.record);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].rows, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(moves[0].column, 1);
  EXPECT_EQ(moves[0].to, 0);
  EXPECT_EQ(moves[1].column, 2);
  EXPECT_EQ(moves[1].to, 0);
  EXPECT_EQ(moves[0].first_step, 0);
  EXPECT_EQ(moves[1].last_step, static_cast<int32_t>(c.record.steps.size()) - 1);
  EXPECT_TRUE(chase_moves(chase_of("A,B\nB,C\n\nC->A\n").record).empty());
}

// Every step is in exactly one move, and replaying the moves gives the
// tableau the steps give at the end of each group's moves, and the final
// tableau at the end.
TEST(ChaseMoves, MovesAreTheUnionsOfTheirSteps) {
  rng r(20261218);
  for (int round = 0; round < 3000; ++round) {
    const family f = all_families[static_cast<size_t>(round) % std::size(all_families)];
    const std::string input = small_input(f, r);
    const chased c = chase_of(input);
    const std::vector<chase_step>& steps = c.record.steps;
    const std::vector<chase_move> moves = chase_moves(c.record);

    std::vector<int32_t> owners(steps.size(), 0);
    for (const chase_move& m : moves) {
      ASSERT_LE(m.first_step, m.last_step) << input;
      for (int32_t k = m.first_step; k <= m.last_step; ++k) {
        const chase_step& s = steps[k];
        if (s.change.column != m.column || s.pass != steps[m.first_step].pass ||
            s.row_i != steps[m.first_step].row_i || s.dependency != m.dependency)
          continue;
        ++owners[k];
        EXPECT_TRUE(std::binary_search(m.from.begin(), m.from.end(), s.change.from)) << input;
        EXPECT_TRUE(std::binary_search(m.rows.begin(), m.rows.end(), s.row_j)) << input;
      }
    }
    EXPECT_TRUE(std::all_of(owners.begin(), owners.end(), [](int32_t n) { return n == 1; })) << input;

    std::vector<int32_t> by_moves = c.initial, by_steps = c.initial;
    size_t next_step = 0;
    int32_t reach = 0;  // the last step of the moves so far
    for (size_t m = 0; m < moves.size(); ++m) {
      replace(by_moves, c.columns, moves[m].column, moves[m].from, moves[m].to);
      reach = std::max(reach, moves[m].last_step);
      const bool group_ends = m + 1 == moves.size() || moves[m + 1].first_step > reach;
      if (!group_ends) continue;
      for (; next_step <= static_cast<size_t>(reach); ++next_step)
        replace(by_steps, c.columns, steps[next_step].change.column, {steps[next_step].change.from},
                steps[next_step].change.to);
      ASSERT_EQ(by_moves, by_steps) << input << " move " << m;
    }
    EXPECT_EQ(by_moves, c.final_tableau) << input;
  }
}

}  // namespace
}  // namespace lossless
