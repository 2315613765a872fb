// The search for a preserving BCNF decomposition against brute force on
// generated inputs of at most five names: every decomposition into BCNF
// schemas is tried, each checked lossless by a tableau chase and
// preserving by the closure of the projections written out in full, and a
// schema is in BCNF when every X of it whose closure gives it another name
// is a superkey of it. The search finds one exactly when brute force
// does, says none exists only when brute force finds none, and what it
// finds passes the same checks; the workbench takes the design it should.
//
// The generator has a fixed seed, so a failure names a case that
// reproduces, printed as "A->B, B->C over 4 names".
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bcnf_search.h"
#include "design_brute_force.h"
#include "workbench.h"

using namespace lossless;
using namespace lossless::brute_force;

namespace {

// Thousands, yet a few seconds: where none exists, a case of five names
// tries every family of BCNF schemas, up to thousands of them. Six names
// would take up to millions each.
constexpr int32_t cases = 4000;
constexpr int32_t most_attributes = 5;

bool brute_bcnf(name_mask schema, const std::vector<name_mask>& closure) {
  for (name_mask x : subsets_of(schema))
    if ((closure[x] & schema & ~x) && !within(schema, closure[x])) return false;
  return true;
}

// Whether some decomposition of the attributes into BCNF schemas is
// lossless and preserves the basis. Only families in which no schema holds
// another are tried: a schema held in another adds nothing to the join,
// to what the projections imply or to the forms, so dropping it changes
// no answer.
class brute_decompositions {
 public:
  brute_decompositions(name_mask attributes, const std::vector<mask_dependency>& basis,
                       const std::vector<name_mask>& closure)
      : attributes_(attributes), basis_(basis), closure_(closure) {
    for (name_mask s : subsets_of(attributes))
      if (s && brute_bcnf(s, closure)) bcnf_.push_back(s);
    // Larger schemas first, so that a decomposition that exists is met
    // early; where none does, every family is tried all the same.
    std::stable_sort(bcnf_.begin(), bcnf_.end(),
                     [](name_mask a, name_mask b) { return std::popcount(a) > std::popcount(b); });
  }

  bool exists() {
    std::vector<name_mask> family;
    return extend(family, 0);
  }

 private:
  bool extend(std::vector<name_mask>& family, size_t from) {
    if (union_of(family) == attributes_ && brute_lost(family, basis_, closure_).empty() &&
        brute_lossless(family, attributes_, closure_))
      return true;
    for (size_t k = from; k < bcnf_.size(); ++k) {
      const name_mask s = bcnf_[k];
      if (std::any_of(family.begin(), family.end(),
                      [&](name_mask t) { return within(s, t) || within(t, s); }))
        continue;
      family.push_back(s);
      if (extend(family, k + 1)) return true;
      family.pop_back();
    }
    return false;
  }

  name_mask attributes_;
  const std::vector<mask_dependency>& basis_;
  const std::vector<name_mask>& closure_;
  std::vector<name_mask> bcnf_;
};

// Empty when the schemas are a lossless, preserving decomposition into
// BCNF schemas with none held in another, else what is wrong.
std::string decomposition_problem(const std::vector<column_set>& schemas, name_mask attributes,
                                  const std::vector<mask_dependency>& basis,
                                  const std::vector<name_mask>& closure) {
  std::vector<name_mask> masks;
  for (const column_set& s : schemas) masks.push_back(mask_of(s));
  for (size_t i = 0; i < masks.size(); ++i) {
    if (masks[i] == 0 || !within(masks[i], attributes)) return "a schema of no attribute or of others";
    if (!brute_bcnf(masks[i], closure)) return "{" + names_text(masks[i]) + "} is not in BCNF";
    for (size_t j = 0; j < masks.size(); ++j)
      if (i != j && within(masks[i], masks[j])) return "{" + names_text(masks[i]) + "} is held in another";
  }
  if (!brute_lossless(masks, attributes, closure)) return "not lossless";
  if (!brute_lost(masks, basis, closure).empty()) return "not preserving";
  return "";
}

// One to five attributes, most cases three or more; three to six
// dependencies, most with two names on the left, the others one to three
// (rarely none), and one or two on the right: shapes whose 3NF synthesis
// is often not in BCNF. Only the std::mt19937 stream is used, never a distribution, whose
// results differ between standard libraries.
class case_generator {
 public:
  explicit case_generator(uint32_t seed) : random_(seed) {}

  design_input next() {
    design_input in;
    in.attributes = 1 + std::max(below(most_attributes), below(most_attributes));
    for (int32_t c = 0; c < in.attributes; ++c)
      in.names.push_back(std::string(1, static_cast<char>('A' + c)));
    in.rows.push_back(set_of(bit(in.attributes) - 1));
    const int32_t dependencies = 3 + below(4);
    for (int32_t i = 0; i < dependencies; ++i)
      in.dependencies.push_back({some_names(in.attributes, below(20) == 0 ? 0
                                                           : below(3)     ? 2
                                                                          : 1 + below(3)),
                                 some_names(in.attributes, 1 + below(2))});
    return in;
  }

 private:
  std::mt19937 random_;

  int32_t below(int32_t n) { return static_cast<int32_t>(random_() % static_cast<uint32_t>(n)); }

  column_set some_names(int32_t attributes, int32_t count) {
    name_mask m = 0;
    while (std::popcount(m) < std::min(count, attributes)) m |= bit(below(attributes));
    return set_of(m);
  }
};

std::string case_text(const design_input& in) {
  return dependencies_text(masks_of(in.dependencies)) + " over " + std::to_string(in.attributes) + " names";
}

bool all_bcnf(const checked_design& d) {
  return std::all_of(d.forms.begin(), d.forms.end(),
                     [](normal_form f) { return f == normal_form::boyce_codd; });
}

// Checked and found lossless, preserving and all in BCNF. The input format
// cannot write an empty left side, so no design with one is checked.
bool checked_in_bcnf(const checked_design& d) {
  return d.written && d.lossless && d.preserved && all_bcnf(d);
}

TEST(bcnf_search_differential, finds_one_exactly_when_one_exists) {
  case_generator generate(7);
  for (int32_t i = 0; i < cases && !HasFailure(); ++i) {
    const design_input in = generate.next();
    SCOPED_TRACE("case " + std::to_string(i) + ": " + case_text(in));
    const name_mask attributes = bit(in.attributes) - 1;
    const std::vector<name_mask> closure = closure_table(in.attributes, masks_of(in.dependencies));
    const workbench_report r = work_out(in, design_sections::all());
    const std::vector<mask_dependency> basis = masks_of(r.basis);
    const bool exists = brute_decompositions(attributes, basis, closure).exists();

    const preserving_bcnf found = search_preserving_bcnf(in.attributes, r.basis);
    ASSERT_NE(found.outcome, preserving_outcome::stopped);
    EXPECT_EQ(found.outcome == preserving_outcome::found, exists);
    if (found.outcome == preserving_outcome::found) {
      EXPECT_EQ(decomposition_problem(found.schemas, attributes, basis, closure), "");
    }

    // The workbench: the relation itself when it is in BCNF, else the 3NF
    // synthesis when it is in BCNF, else the splits unless they lose a
    // dependency and the search finds a design.
    const bool whole_in_bcnf = r.bcnf_plan.tree.empty() && r.bcnf_plan.complete;
    const bool third_nf_in_bcnf = !whole_in_bcnf && checked_in_bcnf(r.third_nf);
    EXPECT_EQ(r.bcnf_from == bcnf_source::third_nf, third_nf_in_bcnf);
    if (third_nf_in_bcnf) {
      EXPECT_TRUE(exists);
      EXPECT_EQ(r.bcnf.schemas, r.third_nf.schemas);
      EXPECT_FALSE(r.preserving_search.has_value());
      continue;
    }
    if (!r.bcnf.written) {
      EXPECT_FALSE(r.preserving_search.has_value());
      continue;
    }
    const std::vector<name_mask> leaves = [&] {
      std::vector<name_mask> masks;
      for (const column_set& s : r.bcnf_plan.schemas) masks.push_back(mask_of(s));
      return masks;
    }();
    const bool splits_preserve = brute_lost(leaves, basis, closure).empty();
    ASSERT_EQ(r.preserving_search.has_value(), !splits_preserve);
    if (splits_preserve) {
      EXPECT_EQ(r.bcnf_from, bcnf_source::splits);
      continue;
    }
    EXPECT_EQ(*r.preserving_search, found.outcome);
    EXPECT_EQ(r.bcnf_from, exists ? bcnf_source::search : bcnf_source::splits);
    const checked_design& d = r.bcnf;
    EXPECT_TRUE(d.written && d.lossless && all_bcnf(d));
    EXPECT_EQ(d.preserved, exists);
    if (exists) {
      EXPECT_EQ(d.schemas, found.schemas);
      EXPECT_EQ(r.bcnf_splits.schemas, r.bcnf_plan.schemas);
      EXPECT_FALSE(r.bcnf_splits.preserved);
    }
  }
}

}  // namespace
