// The BCNF decomposition on inputs that split thousands of times.
#include "bcnf.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdint>
#include <vector>

namespace lossless {

namespace {

// A0 -> A1 -> ... -> An: each schema A_k..A_n (A_k its key) splits on
// A_k+1 -> A_k+2..A_n into the left part A_k+1..A_n, split next, and the
// leaf A_k,A_k+1; n - 1 splits, each one level deeper than the last.
struct chain_run {
  int32_t names;
  bcnf_design design;
};

void* decompose_chain(void* arg) {
  chain_run& run = *static_cast<chain_run*>(arg);
  std::vector<column_dependency> cover;
  for (int32_t c = 0; c + 1 < run.names; ++c) cover.push_back({{c}, {c + 1}});
  column_set attributes;
  for (int32_t c = 0; c < run.names; ++c) attributes.push_back(c);
  const dependency_closure f = closure_of(run.names, cover);
  run.design = decompose_bcnf(f, attributes, cover);
  return nullptr;
}

// Runs the decomposition on a thread with the page's small stack, so that
// recursion one level per split would overflow it.
bool run_on_small_stack(chain_run& run) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  const bool sized = pthread_attr_setstacksize(&attr, 512 * 1024) == 0;
  pthread_t thread;
  const bool started = sized && pthread_create(&thread, &attr, decompose_chain, &run) == 0;
  pthread_attr_destroy(&attr);
  return started && pthread_join(thread, nullptr) == 0;
}

TEST(Bcnf, ThousandsOfSplitsOnASmallStack) {
  // Former bugs: one recursion level per split overflowed a 512 KB stack.
  chain_run run{2001, {}};
  ASSERT_TRUE(run_on_small_stack(run));
  EXPECT_TRUE(run.design.complete);
  ASSERT_EQ(run.design.schemas.size(), 2000u);
  ASSERT_EQ(run.design.tree.size(), 1999u);
  // The left part splits first, so the leaves come deepest first:
  // A1999,A2000, then A1998,A1999, ..., and last A0,A1.
  for (int32_t k = 0; k < 2000; ++k) EXPECT_EQ(run.design.schemas[k], (column_set{1999 - k, 2000 - k})) << k;
  // Split k is of A_k..A_n, on A_k+1 -> A_k+2..A_n.
  EXPECT_EQ(run.design.tree[1].schema.front(), 1);
  EXPECT_EQ(run.design.tree[1].violation.left, (column_set{2}));
  EXPECT_EQ(run.design.tree[1].violation.right.size(), 1998u);
}

}  // namespace

}  // namespace lossless
