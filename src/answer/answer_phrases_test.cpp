#include "answer_phrases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lossless {
namespace {

// The names of a pattern's blanks, "{{" and "}}" aside.
std::vector<std::string> blank_names(std::string_view pattern) {
  std::vector<std::string> names;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if ((pattern[i] == '{' || pattern[i] == '}') && i + 1 < pattern.size() && pattern[i + 1] == pattern[i]) {
      ++i;
      continue;
    }
    if (pattern[i] != '{') continue;
    const size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) break;
    names.emplace_back(pattern.substr(i + 1, close - i - 1));
    i = close;
  }
  return names;
}

// Every phrase filled with every blank it names, so that a lone brace or a
// blank misspelt in the catalog fails here rather than for a user.
TEST(answer_phrases, every_phrase_fills_with_the_blanks_it_names) {
  for (const answer_phrase_row& row : english_answer_phrases) {
    std::vector<std::string> names = blank_names(row.pattern);
    ASSERT_LE(names.size(), 5u) << row.pattern;
    names.resize(5, names.empty() ? std::string("unused") : names[0]);
    std::string text;
    EXPECT_NO_THROW(
        text = say(row.id,
                   {{names[0], "x"}, {names[1], "x"}, {names[2], "x"}, {names[3], "x"}, {names[4], "x"}}))
        << row.pattern;
    EXPECT_FALSE(text.empty()) << row.pattern;
  }
}

}  // namespace
}  // namespace lossless
