// The engine against the reference chase on generated inputs. On a
// mismatch the failing input is printed, ready to be saved as a fixture.
#include <gtest/gtest.h>

#include "engine_settings.h"
#include "matrix.h"
#include "reader.h"
#include "reference_chase.h"
#include "workloads.h"
#include "zero_closure.h"

using namespace lossless;

namespace {

// Compares verdicts, and when the chase ran to its end (not lossless), the
// distinguished cells of every row too.
testing::AssertionResult agrees(const std::string& input) {
  matrix m;
  read_decomposition(input, m);
  reference_tableau reference(m);
  std::string expected = reference.kapcsolas();
  std::string actual = m.kapcsolas();
  if (actual != expected)
    return testing::AssertionFailure() << "verdicts differ, engine says " << actual << "on input:\n" << input;
  if (expected == lossy_verdict)
    for (int32_t r = 0; r < static_cast<int32_t>(m.get_halmazok().size()); ++r)
      for (int32_t c = 0; c < static_cast<int32_t>(m.get_attr().size()); ++c)
        if (m.get_sorok().distinguished(r, c) != reference.distinguished(r, c))
          return testing::AssertionFailure() << "cell (" << r << ", " << c << ") differs on input:\n"
                                             << input;
  return testing::AssertionSuccess();
}

void run_families(uint64_t seed, int rounds) {
  for (family f : all_families) {
    rng r(seed + static_cast<uint64_t>(f));
    int lossless = 0;
    for (int i = 0; i < rounds; ++i) {
      std::string input = small_input(f, r);
      ASSERT_TRUE(agrees(input)) << family_name(f) << " round " << i;
      matrix m;
      read_decomposition(input, m);
      lossless += m.kapcsolas() == lossless_verdict;
    }
    // A family whose every case has the same verdict would test little.
    EXPECT_GT(lossless, rounds / 50) << family_name(f);
    EXPECT_LT(lossless, rounds - rounds / 50) << family_name(f);
  }
}

// The families in the dense, bitmap and sparse forms, in that order, each
// with its own seed and rounds. The caller's guard restores the forms.
struct seeded_rounds {
  uint64_t seed;
  int rounds;
};
void run_in_each_form(const seeded_rounds (&runs)[3]) {
  run_families(runs[0].seed, runs[0].rounds);
  tableau::max_dense_cells = 0;
  run_families(runs[1].seed, runs[1].rounds);
  tableau::max_bitmap_cells = 0;
  run_families(runs[2].seed, runs[2].rounds);
}

// Chains short enough for the reference chase, in both directions.
void expect_chains_agree() {
  for (int32_t n : {17, 60}) {
    EXPECT_TRUE(agrees(chain_input(n))) << "chain " << n;
    EXPECT_TRUE(agrees(forward_chain_input(n))) << "forward chain " << n;
  }
}

TEST(Differential, SmallFamilies) { run_families(0x105515, 3000); }

// Small tableaux are held densely; force the bitmap form and the sparse
// form, which larger inputs get, on the same kind of cases.
TEST(Differential, SmallFamiliesSparse) {
  saved_engine_settings saved;
  tableau::max_dense_cells = 0;
  run_families(0xb17f0, 2000);
  tableau::max_bitmap_cells = 0;
  run_families(0x5ba55e, 3000);
  for (uint64_t seed = 1; seed <= 4; ++seed) EXPECT_TRUE(agrees(random_input(40, 12, 40, seed))) << seed;
}

// Rows switch to bitmaps only after many acquired cells; force the switch at
// the first one so that small inputs cover that path too.
TEST(Differential, SmallFamiliesWithBitmaps) {
  saved_engine_settings saved;
  tableau::min_bitmap_zeros = 1;
  tableau::max_dense_cells = 0;
  tableau::max_bitmap_cells = 0;
  run_families(0xb17b17, 2000);
  for (uint64_t seed = 1; seed <= 4; ++seed) EXPECT_TRUE(agrees(random_input(40, 12, 40, seed))) << seed;
  EXPECT_TRUE(agrees(chain_input(60)));
}

// Most lossless inputs are settled by the quick search for an
// all-distinguished row; without it the chase must reach the same verdicts
// on its own, in both storage forms.
TEST(Differential, SmallFamiliesChaseAlone) {
  saved_engine_settings saved;
  tableau::zero_pass_budget = 0;
  run_in_each_form({{0xc4a5e, 2000}, {0xc4a5eb, 1000}, {0xc4a5e5, 2000}});
  expect_chains_agree();
}

// The dense and bitmap forms start from the closure of distinguished cells,
// found a column at a time; force its row-at-a-time path, and the chase
// without it, on the same kind of cases, with the quick search off so that
// the lossless ones reach them too.
TEST(Differential, SmallFamiliesClosurePaths) {
  saved_engine_settings saved;
  const int64_t dense_cells = tableau::max_dense_cells, column_budget = zero_closure::column_budget;
  tableau::zero_pass_budget = 0;
  zero_closure::column_budget = 0;
  run_families(0xc105e, 1500);
  tableau::max_dense_cells = 0;
  run_families(0xc105eb, 1500);
  zero_closure::column_budget = column_budget;
  tableau::zero_closure_first = false;
  run_families(0x0c105e, 1000);
  tableau::max_dense_cells = dense_cells;
  run_families(0x0c105eb, 1000);
  expect_chains_agree();
}

// Inputs whose left sides are one column each are settled by the rows'
// partitions; the cells' chase must reach the same fixpoint on them, in all
// three forms, with and without the quick search.
TEST(Differential, SmallFamiliesWithoutPartitions) {
  saved_engine_settings saved;
  tableau::partitions_first = false;
  run_families(0x9a271, 1500);
  tableau::zero_pass_budget = 0;
  run_in_each_form({{0x9a272, 1500}, {0x9a273, 1000}, {0x9a274, 1500}});
  expect_chains_agree();
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    EXPECT_TRUE(agrees(hub_input(40, 4, 40, seed))) << "hub " << seed;
    EXPECT_TRUE(agrees(stays_sparse_input(60, seed))) << "stays sparse " << seed;
  }
}

TEST(Differential, MediumWorkloads) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    EXPECT_TRUE(agrees(random_input(40, 12, 40, seed))) << "random " << seed;
    EXPECT_TRUE(agrees(random_input(60, 30, 25, seed))) << "random sparse deps " << seed;
    EXPECT_TRUE(agrees(sparse_input(80, 60, 50, seed))) << "sparse " << seed;
  }
  for (int32_t n : {1, 2, 3, 17, 60}) {
    EXPECT_TRUE(agrees(chain_input(n))) << "chain " << n;
    EXPECT_TRUE(agrees(forward_chain_input(n))) << "forward chain " << n;
  }
  // A forward chain with its middle link missing is lossy, and its classes
  // outgrow the partitions' budget: the cells' chase takes over.
  for (int32_t n : {17, 60}) {
    std::string text = forward_chain_input(n);
    const std::string link = "\na" + std::to_string(n / 2) + "->a" + std::to_string(n / 2 + 1) + "\n";
    text.replace(text.find(link), link.size(), "\n");
    EXPECT_TRUE(agrees(text)) << "forward chain with a link missing " << n;
  }
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    const dense_shape few{.names = 10, .per_row = 3, .left = 2};
    EXPECT_TRUE(agrees(dense_input(few, 30, seed))) << "dense " << seed;
    EXPECT_TRUE(
        agrees(dense_input({.names = 10, .per_row = 3, .left = 2, .avoided = 2, .half = true}, 30, seed)))
        << "dense and lossy " << seed;
    EXPECT_TRUE(agrees(hub_input(40, 4, 40, seed))) << "hub " << seed;
    EXPECT_TRUE(agrees(stays_sparse_input(60, seed))) << "stays sparse " << seed;
    EXPECT_TRUE(agrees(random_input_of(40, 4, 20, 10, seed))) << "random of 4 " << seed;
  }
}

}  // namespace
