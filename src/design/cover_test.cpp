// The canonical cover's redundant steps: which line a copy names.
#include "cover.h"

#include <gtest/gtest.h>

#include <vector>

namespace lossless {

namespace {

struct redundant_case {
  const char* what;
  std::vector<column_dependency> given;  // over columns 0 .. 3
  std::vector<int32_t> sources;          // each redundant step's source, in order
};

const redundant_case redundant_cases[] = {
    // Former bugs: the closure fired the other copy, and the step named no line.
    {"a line given twice: the first goes, naming the second", {{{0}, {1}}, {{1}, {2}}, {{0}, {1}}}, {2}},
    {"three copies: each removed one names the first still on", {{{0}, {1}}, {{0}, {1}}, {{0}, {1}}}, {1, 2}},
    {"a copy inside a wider right side", {{{0}, {1, 2}}, {{0}, {1}}}, {1}},
    {"implied through another name: no copy", {{{0}, {1}}, {{1}, {2}}, {{0}, {2}}}, {-1}},
    {"reduced to a copy of a later line", {{{0, 3}, {1}}, {{0}, {1}}, {{0}, {3}}}, {1}},
};

TEST(Cover, RedundantCopiesNameTheLineUsed) {
  for (const redundant_case& c : redundant_cases) {
    std::vector<int32_t> sources;
    for (const cover_step& s : make_canonical_cover(4, c.given).steps)
      if (s.kind == cover_step_kind::redundant) sources.push_back(s.source);
    EXPECT_EQ(sources, c.sources) << c.what;
  }
}

}  // namespace

}  // namespace lossless
