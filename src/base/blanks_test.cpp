#include "blanks.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lossless {
namespace {

TEST(Blanks, FilledByName) {
  EXPECT_EQ(fill("{rows} agree on {left}", {{"left", "A, B"}, {"rows", "rows 1 and 2"}}),
            "rows 1 and 2 agree on A, B");
  EXPECT_EQ(fill("{x}{x}", {{"x", "ab"}}), "abab");
  EXPECT_EQ(fill("({of})+ = {{{names}}}", {{"of", "A"}, {"names", "A, B"}}), "(A)+ = {A, B}");
  EXPECT_EQ(fill("no blank", {{"unused", "x"}}), "no blank");
  // A blank's text is never read as a pattern.
  EXPECT_EQ(fill("{name}", {{"name", "{weird}"}}), "{weird}");
}

TEST(Blanks, CatalogFaultsThrow) {
  for (const char* pattern : {"{missing}", "a { b", "a } b", "{unclosed"})
    EXPECT_THROW(fill(pattern, {{"given", "x"}}), std::logic_error) << pattern;
}

}  // namespace
}  // namespace lossless
