#include "zero_pass.h"

#include <gtest/gtest.h>

#include <string>

#include "list_text.h"

namespace lossless {

namespace {

bool finds(int32_t attr, const std::string& rows, const std::string& left, const std::string& right,
           bool backwards, int64_t budget = 1000) {
  const list_text r(rows), x(left), y(right);
  const int32_t columns = attr + 1;  // one column beyond attr, for a name no sub-schema has
  const list_text c = transposed(r, attr), uses = transposed(x, columns);
  zero_pass pass(attr, r.view(), c.view(), x.view(), y.view(), uses.view());
  return pass.finds_complete_row(budget, backwards);
}

TEST(ZeroPass, FindsWhatDistinguishedCellsShow) {
  struct {
    int32_t attr;
    const char *rows, *left, *right;
    bool expected;
  } cases[] = {
      {3, "0,1;1,2", "1", "2", true},          // the textbook step: B->C
      {3, "0,1;1,2", "1", "0", true},          // and B->A
      {3, "0,1;1,2", "0", "2", false},         // A->C: only one row holds A
      {4, "0,1;1,2;2,3", "1;2", "2;3", true},  // a forward chain
      {4, "0,1;1,2;2,3", "2;1", "1;0", true},  // a backward chain
      {3, "0;1;2", "", "0,1,2", true},         // an empty left side joins every row
      {3, "0,1;1,2", "1,3", "0", false},       // a left side with an outside name
      {2, "0,1", "", "", true},                // a row complete from the start
  };
  for (const auto& c : cases)
    for (bool backwards : {false, true})
      EXPECT_EQ(finds(c.attr, c.rows, c.left, c.right, backwards), c.expected)
          << c.rows << " | " << c.left << " -> " << c.right << (backwards ? " backwards" : "");
}

// A lossless decomposition that needs own symbols equated: rows A,B and
// A,D agree on A, so their cells under C (a name no sub-schema holds) become
// one own symbol, and C->D then gives the first row D. Distinguished cells
// alone never show that; the pass must not claim it either way.
TEST(ZeroPass, LeavesOwnSymbolAgreementToTheChase) {
  // Columns A=0 B=1 D=2, and C=3 beyond the attribute list.
  EXPECT_FALSE(finds(3, "0,1;0,2", "0;3", "3;2", false));
}

// A chain longer than the budget allows is given up, not claimed.
TEST(ZeroPass, GivesUpAtTheBudget) {
  std::string rows, left, right;
  for (int32_t i = 0; i < 200; ++i) {
    rows += (i ? ";" : "") + std::to_string(i) + "," + std::to_string(i + 1);
    left += (i ? ";" : "") + std::to_string(i);
    right += (i ? ";" : "") + std::to_string(i + 1);
  }
  EXPECT_TRUE(finds(201, rows, left, right, false, 100000));
  EXPECT_FALSE(finds(201, rows, left, right, false, 50));

  // Given more steps, a pass that gave up goes on where it stopped.
  const list_text r(rows), x(left), y(right);
  const list_text c = transposed(r, 201), uses = transposed(x, 202);
  zero_pass pass(201, r.view(), c.view(), x.view(), y.view(), uses.view());
  EXPECT_FALSE(pass.finds_complete_row(50, false));
  EXPECT_FALSE(pass.exhausted());  // it ran out of steps, not of work
  EXPECT_FALSE(pass.go_on(50));
  EXPECT_TRUE(pass.go_on(100000));
}

// A pass that ends with nothing left to do has found the rule's whole
// fixpoint, so the other direction need not be tried.
TEST(ZeroPass, TellsAFixpointFromAnExhaustedBudget) {
  const list_text r("0,1;1,2"), x("0"), y("2");  // A->C: only one row holds A
  const list_text c = transposed(r, 3), uses = transposed(x, 4);
  zero_pass pass(3, r.view(), c.view(), x.view(), y.view(), uses.view());
  EXPECT_FALSE(pass.finds_complete_row(1000, false));
  EXPECT_TRUE(pass.exhausted());
}

}  // namespace

}  // namespace lossless
