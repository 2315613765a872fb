// A student's answer, written after the empty line that ends the
// dependencies, where `lossless` copies lines and reads nothing: one claim
// per line, WORD: VALUE (or WORD = VALUE, WORD? VALUE). Words, with the
// other spellings of answer_words.h: lossless and preserved (yes or no),
// key (one set of names), keys and the designs 3nf and bcnf (sets), cover
// (dependencies), normal form (BCNF, 3NF, 2NF or 1NF; "normal form R2:"
// for sub-schema 2). Words, yes/no and forms are read in any letter case.
//
// A value is read as the format writes it (names split at commas, nothing
// trimmed but the blanks after the separator and around each ';') when
// every name that gives is a name of the exercise; otherwise as people
// write it (answer_notation.h) when every name that gives is one;
// otherwise as the format writes it. So a claim whose names the format
// reads is read as before, and people's notation is read only where it
// gives the exercise's names.
//
// A line whose text before its first ':' is not a word stays a note,
// silently; a line with a word whose value does not read is a warning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "answer_words.h"
#include "input_warnings.h"
#include "names.h"

namespace lossless {

struct answer_dependency {
  name_list left, right;
};

struct answer_claim {
  int64_t line;      // counted from 1, in the whole file
  std::string text;  // the line as written
  answer_word word;
  int32_t row = -1;                      // normal form: the sub-schema (from 0), or -1 for the attribute list
  bool yes = false;                      // lossless, preserved
  std::string form;                      // normal form: "BCNF", "3NF", "2NF" or "1NF"
  std::vector<name_list> sets;           // key (one), keys, 3nf, bcnf
  std::vector<answer_dependency> cover;  // cover
};

struct answer_section {
  std::vector<answer_claim> claims;  // in line order
  std::vector<warning> warnings;     // in line order
};

// The answer in an input's bytes, found by the reader's rules for lines
// and sections, its values read against the exercise's names (each
// column's name, as design_input holds them).
// With first_line, the answer is every line from it on (where the textbook
// reading found the exercise to end) instead.
answer_section read_answer(std::string_view bytes, const std::vector<std::string>& exercise,
                           int64_t first_line = 0);

}  // namespace lossless
