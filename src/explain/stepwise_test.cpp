// The model's stepwise operations and the chase built from them.
#include "stepwise.h"

#include <gtest/gtest.h>

#include <utility>

#include "matrix.h"
#include "reader.h"
#include "stepwise_chase.h"

// Global, beside chase_step, so that GoogleTest finds it.
void PrintTo(const chase_step& s, std::ostream* os) {
  *os << "{pass " << s.pass << ", dep " << s.dependency << ", rows " << s.row_i << "," << s.row_j
      << ", column " << s.change.column << ": " << s.change.from << "->" << s.change.to << "}";
}

namespace {

matrix loaded(const std::string& input) {
  matrix m;
  read_decomposition(input, m);
  return m;
}

std::vector<std::vector<int32_t>> rows_of(const stepwise_rows& t) {
  std::vector<std::vector<int32_t>> rows(t.rows());
  for (int32_t r = 0; r < t.rows(); ++r)
    for (int32_t c = 0; c < t.columns(); ++c) rows[r].push_back(t.at(r, c));
  return rows;
}

TEST(Stepwise, InitialRowsAndLookups) {
  // Outside names come after the attribute list, left side before right
  // side, line by line.
  matrix m = loaded("B,A\nC\n\nZ->Y\nA->X,Z\n");
  m.inic_matrix();
  EXPECT_EQ(m.get_oszlopok(), (std::vector<std::string>{"A", "B", "C", "Z", "Y", "X"}));
  EXPECT_EQ(rows_of(m.get_lepesek()),
            (std::vector<std::vector<int32_t>>{{0, 0, 1, 1, 1, 1}, {2, 2, 0, 2, 2, 2}}));
  EXPECT_EQ(m.halm_szam(), 2);
  EXPECT_TRUE(m.eleme(0, "A"));
  EXPECT_FALSE(m.eleme(1, "A"));
  EXPECT_FALSE(m.eleme(0, "Q"));
  EXPECT_EQ(m.indexe("C"), 2);
  EXPECT_EQ(m.indexe("X"), 5);
  EXPECT_EQ(m.indexe("Q"), -1);
  EXPECT_TRUE(m.egyenloe(0, 1, std::vector<int32_t>{}));
  EXPECT_FALSE(m.egyenloe(0, 1, std::vector<int32_t>{0}));
  EXPECT_FALSE(m.nullasor());
}

TEST(Stepwise, EqualizingRewritesTheWholeColumn) {
  // C is in no sub-schema, so its column starts with each row's own symbol.
  matrix m = loaded("A\nA\nB\nB\n\nA->C\n");
  m.inic_matrix();
  std::vector<equalization> changes;
  // 4 gives way to 2; then 2 gives way to 1 in both rows that hold it. A
  // column listed twice changes once.
  m.egyenlosit(1, 3, std::vector<int32_t>{2}, changes);
  m.egyenlosit(0, 1, std::vector<int32_t>{2, 2}, changes);
  EXPECT_EQ(changes, (std::vector<equalization>{{2, 4, 2}, {2, 2, 1}}));
  EXPECT_EQ(rows_of(m.get_lepesek()),
            (std::vector<std::vector<int32_t>>{{0, 1, 1}, {0, 2, 1}, {3, 0, 3}, {4, 0, 1}}));
  EXPECT_TRUE(m.egyenloe(1, 3, std::vector<int32_t>{2}));
}

TEST(Stepwise, CompleteRowCountsOnlyTheAttributeList) {
  matrix m = loaded("A,B\n\nA->Z\n");
  m.inic_matrix();
  EXPECT_TRUE(m.nullasor());
  EXPECT_EQ(m.get_lepesek().at(0, 2), 1);
}

struct chase_case {
  const char* what;
  const char* input;
  std::vector<chase_step> steps;  // their groups left 0; agreeing gives them
  int32_t passes;
  std::vector<std::vector<int32_t>> agreeing;  // each step's group of rows
};

const chase_case chase_cases[] = {
    {"no dependencies: one pass, nothing changes", "A\nB\n\n", {}, 1, {}},
    {"textbook pair", "A,B\nB,C\n\nB->C\n", {{1, 0, 0, 1, {2, 1, 0}}}, 2, {{0, 1}}},
    // B->A comes second in the file, so A->C waits for the second pass.
    {"second pass",
     "A,B,C\nB,D\n\nA->C\nB->A\n",
     {{1, 1, 0, 1, {0, 2, 0}}, {2, 0, 0, 1, {2, 2, 0}}},
     3,
     {{0, 1}, {0, 1}}},
    {"the first row of a group meets every other",
     "A,B\nA,C\nA,D\n\nA->B\n",
     {{1, 0, 0, 1, {1, 2, 0}}, {1, 0, 0, 2, {1, 3, 0}}},
     2,
     {{0, 1, 2}, {0, 1, 2}}},
    // Row 1 is complete after the first step; the chase still goes on.
    {"runs on after a row is complete",
     "A,B\nB,C\nC\n\nB->C\nC->A\n",
     {{1, 0, 0, 1, {2, 1, 0}}, {1, 1, 0, 1, {0, 2, 0}}, {1, 1, 0, 2, {0, 3, 0}}},
     2,
     {{0, 1}, {0, 1, 2}, {0, 1, 2}}},
    {"own symbols meet: the smaller wins", "A\nA\n\nA->B\n", {{1, 0, 0, 1, {1, 2, 1}}}, 2, {{0, 1}}},
    {"lines with one left side apply one by one",
     "A,B\nB,C\n\nB->C\nB->A\n",
     {{1, 0, 0, 1, {2, 1, 0}}, {1, 1, 0, 1, {0, 2, 0}}},
     2,
     {{0, 1}, {0, 1}}},
    {"outside name carries the chase",
     "A,B\nA,C\n\nA->Z\nZ->B\n",
     {{1, 0, 0, 1, {3, 2, 1}}, {1, 1, 0, 1, {1, 2, 0}}},
     2,
     {{0, 1}, {0, 1}}},
    // Pass 2 applies A->C again along the merges of column A since pass 1:
    // two merges, one group of three rows, shared by both steps.
    {"merges join one group",
     "A,B,C\nB,D\nB,E\n\nA->C\nB->A\n",
     {{1, 1, 0, 1, {0, 2, 0}}, {1, 1, 0, 2, {0, 3, 0}}, {2, 0, 0, 1, {2, 2, 0}}, {2, 0, 0, 2, {2, 3, 0}}},
     3,
     {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}}},
};

TEST(Stepwise, Chases) {
  for (const chase_case& c : chase_cases) {
    matrix m = loaded(c.input);
    const chase_record record = stepwise_chase(m);
    std::vector<chase_step> steps = record.steps;
    std::vector<std::vector<int32_t>> agreeing;
    for (chase_step& s : steps) agreeing.push_back(record.groups[std::exchange(s.group, 0)]);
    EXPECT_EQ(steps, c.steps) << c.what;
    EXPECT_EQ(record.passes, c.passes) << c.what;
    EXPECT_EQ(agreeing, c.agreeing) << c.what;
  }
}

TEST(Stepwise, ChasingOnWithAnAddedRow) {
  matrix m = loaded("A,B\nB,C\n\nC->A\n");
  stepwise_chase(m);
  EXPECT_FALSE(m.nullasor());
  m.insert_halmaz({"A", "C"});
  m.inic_uj_sor();
  EXPECT_EQ(rows_of(m.get_lepesek()).back(), (std::vector<int32_t>{0, 3, 0}));
  chase_further(m);
  EXPECT_EQ(rows_of(m.get_lepesek()), (std::vector<std::vector<int32_t>>{{0, 0, 1}, {0, 0, 0}, {0, 3, 0}}));
  EXPECT_TRUE(m.nullasor());
}

}  // namespace
