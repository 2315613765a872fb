// The search for a preserving BCNF decomposition on textbook exercises,
// and at its limits.
#include "bcnf_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lossless {

namespace {

// One-letter names: "AB->C; C->B". Column A is 0, B is 1, ...
std::vector<column_dependency> dependencies_of(std::string_view text) {
  std::vector<column_dependency> out;
  column_dependency d;
  column_set* side = &d.left;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ';') {
      out.push_back({make_set(d.left), make_set(d.right)});
      d = {};
      side = &d.left;
    } else if (text[i] == '>') {
      side = &d.right;
    } else if (text[i] >= 'A' && text[i] <= 'Z') {
      side->push_back(text[i] - 'A');
    }
  }
  return out;
}

std::string text_of(const std::vector<column_set>& sets) {
  std::string text;
  for (const column_set& s : sets) {
    if (!text.empty()) text += ' ';
    for (int32_t c : s) text += static_cast<char>('A' + c);
  }
  return text;
}

struct search_case {
  int32_t attributes;
  const char* basis;
  preserving_outcome outcome;
  const char* schemas;  // when found
};

const search_case search_cases[] = {
    // The classic: a BCNF schema cannot hold A, B and C, and no other
    // way gives AB->C.
    {3, "AB->C; C->B", preserving_outcome::none_exists, ""},
    // The same with a name on no side, which only the key schema needs.
    {4, "AB->C; C->A", preserving_outcome::none_exists, ""},
    {3, "A->B; B->C", preserving_outcome::found, "AB BC"},
    // Splitting on BD->C gives BCD and ABD and loses AC->BD; AC->B and
    // AC->D each have a schema of their own.
    {4, "AC->BD; BD->C", preserving_outcome::found, "ABC ACD BCD"},
    // ABD is not in BCNF (D->B), yet AB->C in ABC and BC->D in BCD give
    // AB->D.
    {4, "D->BC; AB->D; BC->D", preserving_outcome::found, "ABC BCD"},
    {max_preserving_search_names + 1, "A->B", preserving_outcome::stopped, ""},
};

TEST(bcnf_search, textbook_exercises) {
  for (const search_case& c : search_cases) {
    const preserving_bcnf found = search_preserving_bcnf(c.attributes, dependencies_of(c.basis));
    EXPECT_EQ(found.outcome, c.outcome) << c.basis;
    EXPECT_EQ(text_of(found.schemas), c.schemas) << c.basis;
  }
}

TEST(bcnf_search, stops_at_its_work_limit) {
  const preserving_bcnf found = search_preserving_bcnf(4, dependencies_of("AC->BD; BD->C"), 10);
  EXPECT_EQ(found.outcome, preserving_outcome::stopped);
  EXPECT_TRUE(found.schemas.empty());
}

}  // namespace

}  // namespace lossless
