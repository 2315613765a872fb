// The words that begin a claim of a student's answer, WORD: VALUE, one row
// each in one table: the reader of the input's sections knows an answer
// line by them (so that "cover: A->B" is never a dependency typed late),
// the claims' reader reads their values by them, and the judge and
// --grade's CSV columns are indexed by them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lossless {

// The claim words, in the order of answer_words below. count is no word:
// it stands last, so that it is how many there are.
enum class answer_word { lossless, preserved, key, keys, cover, normal_form, third_nf, bcnf, count };
inline constexpr size_t answer_word_count = static_cast<size_t>(answer_word::count);

// What a word's value is read as.
enum class answer_value {
  yes_no,        // yes or no
  one_set,       // one set of names
  sets,          // sets of names separated by ';'
  dependencies,  // LEFT->RIGHT separated by ';'
  normal_form,   // BCNF, 3NF, 2NF or 1NF; the word may be followed by R and a row number
};

struct answer_word_row {
  answer_word word;
  std::string_view name;     // as a claim writes it, in lower case; also the JSON word and CSV column
  std::string_view synonym;  // another spelling the reader takes, or empty
  answer_value value;
};

// Every word the reader knows, one row each, in the order of the enum: the
// reader, answer_word_name, the judge and --grade's CSV columns all read it.
inline constexpr answer_word_row answer_words[] = {
    {answer_word::lossless, "lossless", "", answer_value::yes_no},
    {answer_word::preserved, "preserved", "", answer_value::yes_no},
    {answer_word::key, "key", "", answer_value::one_set},
    {answer_word::keys, "keys", "", answer_value::sets},
    {answer_word::cover, "cover", "", answer_value::dependencies},
    {answer_word::normal_form, "normal form", "", answer_value::normal_form},
    {answer_word::third_nf, "3nf", "", answer_value::sets},
    {answer_word::bcnf, "bcnf", "", answer_value::sets},
};

// Whether rows hold exactly one row per word, row i for word i; tables
// indexed by word assert it, so a word without a row fails to build.
template <class row, size_t n>
constexpr bool one_row_per_word(const row (&rows)[n]) {
  if (n != answer_word_count) return false;
  for (size_t i = 0; i < n; ++i)
    if (rows[i].word != static_cast<answer_word>(i)) return false;
  return true;
}
static_assert(one_row_per_word(answer_words));

// Whether no two words share a spelling, names and synonyms alike, so
// that a line's word is never in doubt.
constexpr bool spellings_distinct() {
  std::string_view spellings[2 * answer_word_count];
  size_t n = 0;
  for (const answer_word_row& row : answer_words)
    for (std::string_view s : {row.name, row.synonym})
      if (!s.empty()) {
        for (size_t k = 0; k < n; ++k)
          if (spellings[k] == s) return false;
        spellings[n++] = s;
      }
  return true;
}
static_assert(spellings_distinct());

// The row of a word other than count.
constexpr const answer_word_row& answer_word_row_of(answer_word word) {
  return answer_words[static_cast<size_t>(word)];
}

// A line's word, read before its first ':' with the blanks around it
// aside and in any letter case; "normal form R2:" names row 1.
struct answer_word_of_line {
  answer_word word;
  int32_t row = -1;
  bool row_unread = false;  // "normal form X:" with X not R and a number
};
std::optional<answer_word_of_line> answer_word_before_colon(std::string_view line);

// ASCII letters in lower case: words, yes or no and forms are read in any
// letter case.
std::string ascii_lower(std::string_view text);
// The text without the blanks at either end, which belong to no name.
std::string_view trim_answer_blanks(std::string_view text);

// Whether a line's text before its first ':' is one of the words: such a
// line is an answer, never a typing slip for a dependency.
bool is_answer_line(std::string_view line);

// The word as a claim names it: "lossless", ..., "normal form", "3nf", "bcnf".
const char* answer_word_name(answer_word word);

}  // namespace lossless
