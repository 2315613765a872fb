#include "zero_closure.h"

#include <gtest/gtest.h>

#include <string>

#include "engine_settings.h"
#include "list_text.h"

namespace lossless {

namespace {

// The closure's result as text: each row's distinguished columns, then
// per dependency "-" (no members), "s" (settled) or its members in
// brackets; "found" when a row was completed.
std::string closure_text(int32_t attr, const std::string& rows, const std::string& left,
                         const std::string& right) {
  const list_text r(rows), x(left), y(right);
  const list_text uses = transposed(x, attr + 1);  // one column beyond attr, for an outside name
  const int32_t row_count = static_cast<int32_t>(r.begin.size()) - 1;
  bit_matrix cells;
  cells.assign(row_count, attr);
  std::vector<int32_t> count(row_count, 0);
  for (int32_t i = 0; i < row_count; ++i)
    for (int32_t c : r.view()[i]) {
      cells.set(i, c);
      ++count[i];
    }
  zero_closure closure(attr, x.view(), y.view(), uses.view());
  if (closure.run(cells, count)) return "found";
  std::string text;
  for (int32_t i = 0; i < row_count; ++i) {
    std::string row;
    for (int32_t c = 0; c < attr; ++c)
      if (cells.test(i, c)) row += (row.empty() ? "" : ",") + std::to_string(c);
    text += row + ";";
  }
  for (int32_t d = 0; d < x.view().size(); ++d) {
    text += " ";
    if (closure.first_member(d) < 0) {
      text += "-";
    } else if (closure.settled(d)) {
      text += "s";
    } else {
      text += "(";
      for (int32_t m : closure.members(d))
        text += std::to_string(m) + (m == closure.members(d).back() ? "" : ",");
      text += ")";
    }
  }
  return text;
}

// Each case runs a column at a time and, with no budget for that, a row at
// a time; both must reach the same fixpoint.
TEST(ZeroClosure, ReachesTheFixpointOfDistinguishedCells) {
  struct {
    int32_t attr;
    const char *rows, *left, *right, *expected;
  } cases[] = {
      {3, "0,1;1,2;2", "1;2", "0;1", "found"},                 // a backward chain completes row 2
      {4, "0,1;1,2;2", "1;2", "0;1", "0,1;0,1,2;0,1,2; s s"},  // the same with a column nobody gets
      {4, "0,1;1;2,3", "1", "0,3", "0,1;0,1;2,3; (0,1)"},      // no member has 3: listed
      {3, "0;1;0,1", "0", "1,3", "0,1;1;0,1; (0,2)"},          // an outside Y name: never settled
      {3, "0,1;1", "1,3", "0", "0,1;1; -"},                    // an outside X name: no members
      {3, "0;1;2", "", "0", "0;0,1;0,2; s"},                   // an empty left side holds every row
      // Former bugs
      // A member gains a Y cell through another dependency, and must give
      // it to the other members although no X column grew.
      {4, "0;0,1;1,2", "0;1", "2;2", "0,2;0,1,2;1,2; s s"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(closure_text(c.attr, c.rows, c.left, c.right), c.expected)
        << c.rows << " | " << c.left << " -> " << c.right;
    saved_engine_settings saved;
    zero_closure::column_budget = 0;
    EXPECT_EQ(closure_text(c.attr, c.rows, c.left, c.right), c.expected)
        << c.rows << " | " << c.left << " -> " << c.right << ", a row at a time";
  }
}

}  // namespace

}  // namespace lossless
