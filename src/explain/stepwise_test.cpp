// The model's stepwise operations and the chase built from them.
#include "stepwise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "matrix.h"
#include "reader.h"
#include "stepwise_chase.h"

namespace lossless {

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

// The chase re-sorting every row each time a left-side column of a line
// with a wider left side changed: whatever the chase does to spare work,
// it must take exactly these steps, in this order, with these groups.
void rows_by_symbols(const stepwise_rows& rows, const std::vector<int32_t>& columns,
                     std::vector<int32_t>& order, std::vector<int32_t>& scratch,
                     std::vector<int32_t>& counts) {
  const int32_t n = rows.rows();
  order.resize(n);
  std::iota(order.begin(), order.end(), 0);
  scratch.resize(n);
  for (auto c = columns.rbegin(); c != columns.rend(); ++c) {
    counts.assign(static_cast<size_t>(n) + 2, 0);
    for (int32_t r = 0; r < n; ++r) ++counts[rows.at(r, *c) + 1];
    for (int32_t s = 0; s <= n; ++s) counts[s + 1] += counts[s];
    for (int32_t r : order) scratch[counts[rows.at(r, *c)]++] = r;
    order.swap(scratch);
  }
}

chase_record reference_chase(matrix& m) {
  m.inic_matrix();
  const fuggoseg& deps = m.get_fuggosegek();
  const int32_t count = static_cast<int32_t>(deps.left_sides().size());
  std::vector<std::vector<int32_t>> left(count), right(count);
  for (int32_t d = 0; d < count; ++d) {
    left[d] = m.oszlopai(deps.left_sides()[d]);
    right[d] = m.oszlopai(deps.right_sides()[d]);
  }

  // A line applied once leaves every pair of rows that agree on its left
  // side agreeing on its right side, and rewrites never part equal cells;
  // so the line can give new steps only after a cell of its left side
  // changed. Stamps tell when: a column's last change against the start of
  // the line's last application.
  std::vector<int64_t> changed_at(m.get_lepesek().columns(), 0);
  std::vector<int64_t> applied_at(count, -1);
  int64_t clock = 1;
  auto may_change = [&](int32_t d) {
    if (applied_at[d] < 0) return true;
    return std::any_of(left[d].begin(), left[d].end(),
                       [&](int32_t c) { return changed_at[c] >= applied_at[d]; });
  };

  // Per column, the merges: when, and two rows that the merge made equal.
  struct merge {
    int64_t at;
    int32_t row_i, row_j;
  };
  std::vector<std::vector<merge>> merges(m.get_lepesek().columns());

  chase_record record;
  std::vector<equalization> changes;
  bool changed = true;
  // The group a step is recorded with, made only when the group first
  // gives a step, and then shared by its later steps; group_of() lists
  // the rows that agree with a given one on the current left side.
  int32_t current_group = -1;
  int64_t group_rows = 0;
  auto begin_group = [&] { current_group = -1; };
  // The first row of the group meets each other one.
  auto equalize = [&](int32_t d, int32_t first, int32_t other, auto group_of) {
    if (!m.egyenloe(first, other, left[d])) return;
    changes.clear();
    m.egyenlosit(first, other, right[d], changes);
    if (!changes.empty() && current_group < 0 && group_rows < max_recorded_group_rows) {
      current_group = static_cast<int32_t>(record.groups.size());
      record.groups.push_back(group_of());
      group_rows += static_cast<int64_t>(record.groups.back().size());
    }
    for (const equalization& e : changes) {
      record.steps.push_back(
          {record.passes, d, first, other, e, current_group < 0 ? no_group : current_group});
      merges[e.column].push_back({clock, first, other});
      changed_at[e.column] = clock++;
      changed = true;
    }
  };
  std::vector<int32_t> order, scratch, counts, group;
  while (changed) {
    changed = false;
    ++record.passes;
    for (int32_t d = 0; d < count; ++d) {
      if (!may_change(d)) continue;
      const int64_t since = applied_at[d];
      applied_at[d] = clock;
      if (left[d].size() != 1) {
        rows_by_symbols(m.get_lepesek(), left[d], order, scratch, counts);
        for (size_t start = 0, end; start < order.size(); start = end) {
          end = start + 1;
          while (end < order.size() && m.egyenloe(order[start], order[end], left[d])) ++end;
          auto group_of = [&] {
            std::vector<int32_t> rows(order.begin() + static_cast<std::ptrdiff_t>(start),
                                      order.begin() + static_cast<std::ptrdiff_t>(end));
            std::sort(rows.begin(), rows.end());
            return rows;
          };
          begin_group();
          for (size_t k = start + 1; k < end; ++k) equalize(d, order[start], order[k], group_of);
        }
        continue;
      }
      // One column: the groups are its symbols' rows. After the first
      // time every group was equal on the right side, so a group now is
      // old groups joined by the merges since, and one step per merge
      // makes it equal again. The column does not change meanwhile, since
      // a group's rows agree there already.
      const int32_t c = left[d][0];
      auto holders_of = [&](int32_t row) {
        return [&, row] {
          std::vector<int32_t> rows;
          m.get_lepesek().holders(c, m.get_lepesek().at(row, c), rows);
          std::sort(rows.begin(), rows.end());
          return rows;
        };
      };
      if (since < 0) {
        for (int32_t s = 0; s <= m.get_lepesek().rows(); ++s) {
          m.get_lepesek().holders(c, s, group);
          std::sort(group.begin(), group.end());
          begin_group();
          for (size_t k = 1; k < group.size(); ++k) equalize(d, group[0], group[k], [&] { return group; });
        }
        continue;
      }
      size_t first = merges[c].size();
      while (first > 0 && merges[c][first - 1].at >= since) --first;
      for (size_t k = first; k < merges[c].size(); ++k) {
        const int32_t row_i = merges[c][k].row_i;
        // Merges since the last time may join one group several times.
        if (current_group < 0 ||
            m.get_lepesek().at(record.groups[current_group].front(), c) != m.get_lepesek().at(row_i, c) ||
            record.steps.back().dependency != d || record.steps.back().pass != record.passes)
          begin_group();
        equalize(d, row_i, merges[c][k].row_j, holders_of(row_i));
      }
    }
  }
  return record;
}

// Deterministic on every platform: a linear congruential generator.
struct lcg {
  uint64_t state;
  int32_t below(int32_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int32_t>((state >> 33) % static_cast<uint64_t>(n));
  }
};

// Rows of a few of `names` names, lines of one to `widest` names on the
// left and one or two on the right, some of them names no row holds.
std::string random_decomposition(lcg& r, int32_t rows, int32_t names, int32_t lines, int32_t widest = 3) {
  auto side = [&](int32_t most, int32_t pool) {
    std::string text;
    for (int32_t k = r.below(most) + 1; k > 0; --k)
      text += (text.empty() ? "N" : ",N") + std::to_string(r.below(pool));
    return text;
  };
  std::string text;
  for (int32_t i = 0; i < rows; ++i) text += side(4, names) + "\n";
  text += "\n";
  for (int32_t d = 0; d < lines; ++d) {
    const std::string left = side(widest, names + 2);
    text += left + "->" + side(2, names + 2) + "\n";
  }
  return text;
}

void expect_reference_steps(const std::string& input) {
  matrix ours = loaded(input), reference = loaded(input);
  const chase_record got = stepwise_chase(ours), want = reference_chase(reference);
  EXPECT_EQ(got.steps, want.steps) << input;
  EXPECT_EQ(got.passes, want.passes) << input;
  EXPECT_EQ(got.groups, want.groups) << input;
  EXPECT_EQ(rows_of(ours.get_lepesek()), rows_of(reference.get_lepesek())) << input;
}

TEST(Stepwise, TakesTheStepsOfTheChaseThatSortsEveryTime) {
  lcg r{7};
  for (int32_t round = 0; round < 400; ++round)
    expect_reference_steps(random_decomposition(r, 2 + r.below(30), 3 + r.below(10), 1 + r.below(25)));
}

// A chain x0 -> x1 -> ... listed last link first, so that it takes a pass
// per link, each link's left side x0 .. xi or its last `window` names; xj
// is in row j's sub-schema, x0 in every row or in the first two.
std::string reversed_chain(int32_t rows, int32_t links, int32_t window, bool all_agree) {
  std::vector<std::string> held(static_cast<size_t>(rows));
  for (int32_t r = 0; r < rows; ++r) held[r] = all_agree || r < 2 ? "x0" : "p" + std::to_string(r % 3);
  for (int32_t j = 1; j <= links; ++j) held[j % rows] += ",x" + std::to_string(j);
  std::string text;
  for (const std::string& row : held) text += row + "\n";
  text += "\n";
  for (int32_t i = links - 1; i >= 0; --i) {
    const int32_t from = window > 0 ? std::max(0, i - window + 1) : 0;
    for (int32_t k = from; k <= i; ++k) text += (k > from ? ",x" : "x") + std::to_string(k);
    text += "->x" + std::to_string(i + 1) + "\n";
  }
  return text;
}

// The kept groups of lines applied more than twice: rows pinned by a cell
// of their own until a link reaches it, groups merging along the chain,
// and groups joined from several parts.
TEST(Stepwise, KeptGroupsTakeTheStepsOfTheChaseThatSortsEveryTime) {
  for (const std::string& input : {
           reversed_chain(8, 12, 0, true),
           reversed_chain(8, 12, 0, false),
           reversed_chain(5, 14, 3, true),
           reversed_chain(9, 10, 4, false),
           // Narrow left sides, kept once sorted a few times.
           reversed_chain(7, 16, 2, false),
           reversed_chain(6, 16, 3, false),
           // Rows that agree in pairs first, then all: parts of two rows.
           std::string("A,B,X\nA,B\nA,C,X\nA,C\n\nA,B->D\nA,C->D\nA,X->E\nE->B\nE->C\nA,D->F\n"),
       })
    expect_reference_steps(input);
  lcg r{11};
  for (int32_t round = 0; round < 200; ++round)
    expect_reference_steps(random_decomposition(r, 2 + r.below(40), 4 + r.below(8), 1 + r.below(30), 6));
}

}  // namespace

}  // namespace lossless
