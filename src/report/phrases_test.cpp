#include "phrases.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace lossless {

namespace {

// The names a pattern's blanks use, read by brace as fill reads them.
std::vector<std::string_view> blank_names(std::string_view pattern) {
  std::vector<std::string_view> names;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '{') continue;
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      ++i;
      continue;
    }
    const size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos) break;  // fill throws for it below
    names.push_back(pattern.substr(i + 1, close - i - 1));
    i = close;
  }
  return names;
}

// Every phrase said with every blank its pattern names: a lone brace or a
// malformed blank fails here rather than in a user's report.
TEST(Phrases, EveryPatternFillsWithTheBlanksItNames) {
  for (const phrase_row& row : english_phrases) {
    const std::vector<std::string_view> names = blank_names(row.pattern);
    constexpr size_t most = 8;
    ASSERT_LE(names.size(), most) << row.pattern;
    std::array<std::string_view, most> given{};  // unnamed ones stay "", which no pattern names
    for (size_t k = 0; k < names.size(); ++k) {
      EXPECT_FALSE(names[k].empty()) << row.pattern;
      for (char c : names[k]) EXPECT_TRUE(c == '_' || (c >= 'a' && c <= 'z')) << row.pattern;
      given[k] = names[k];
    }
    std::string said;
    EXPECT_NO_THROW(said = say(row.id, {{given[0], "x"},
                                        {given[1], "x"},
                                        {given[2], "x"},
                                        {given[3], "x"},
                                        {given[4], "x"},
                                        {given[5], "x"},
                                        {given[6], "x"},
                                        {given[7], "x"}}))
        << row.pattern;
    EXPECT_FALSE(said.empty()) << row.pattern;
  }
}

}  // namespace

}  // namespace lossless
