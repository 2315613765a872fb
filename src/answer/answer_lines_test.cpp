#include "answer_lines.h"

#include <gtest/gtest.h>

#include "reader.h"

namespace lossless {

namespace {

const std::string exercise = "A,B\nB,C\n\nA->B\n\n";  // the answer starts at line 6

struct line_case {
  const char* line;
  const char* read;  // what the claim holds, or the warning, or "" for a note
};

std::string described(const answer_claim& c) {
  std::string text = answer_word_name(c.word);
  if (c.row >= 0) text += " R" + std::to_string(c.row + 1);
  text += ":";
  if (c.word == answer_word::lossless || c.word == answer_word::preserved) text += c.yes ? " yes" : " no";
  if (!c.form.empty()) text += " " + c.form;
  for (const name_list& set : c.sets) {
    text += " {";
    for (size_t k = 0; k < set.size(); ++k) text += (k ? "|" : "") + set[k];
    text += "}";
  }
  for (const answer_dependency& d : c.cover) {
    text += " {";
    for (size_t k = 0; k < d.left.size(); ++k) text += (k ? "|" : "") + d.left[k];
    text += "->";
    for (size_t k = 0; k < d.right.size(); ++k) text += (k ? "|" : "") + d.right[k];
    text += "}";
  }
  return text;
}

const line_case line_cases[] = {
    {"lossless: yes", "lossless: yes"},
    {"Lossless:NO", "lossless: no"},
    {"keys: A,B; C", "keys: {A|B} {C}"},
    // Blanks after the colon and around ';' belong to no name; others do.
    {"keys:  A, B ;C ", "keys: {A| B} {C}"},
    {"cover: A,B->C; C->A", "cover: {A|B->C} {C->A}"},
    {"normal form: 3nf", "normal form: 3NF"},
    {"normal form R2: BCNF", "normal form R2: BCNF"},
    {"3nf: A,B; B,C", "3nf: {A|B} {B|C}"},
    {"bcnf: A,B", "bcnf: {A|B}"},
    // Notes: the text before the first ':' is no word.
    {"Key points: none", ""},
    {"my answer follows", ""},
    // Words whose value does not read.
    {"lossless: maybe", "answer not read: expected yes or no after 'lossless:'"},
    {"key: A; B", "answer not read: 'key:' takes one key; several go after 'keys:'"},
    {"cover: A B", "answer not read: expected dependencies LEFT->RIGHT separated by ';' after 'cover:'"},
    {"keys: A;; B", "answer not read: an empty set after 'keys:'"},
    {"3nf:", "answer not read: nothing after '3nf:'"},
    {"normal form R0: BCNF", "answer not read: expected 'normal form:' or 'normal form R' and a row number"},
    {"normal form: 4NF", "answer not read: expected BCNF, 3NF, 2NF or 1NF after 'normal form:'"},
};

TEST(answer_lines, each_line_reads_as_a_claim_a_warning_or_a_note) {
  for (const line_case& c : line_cases) {
    const answer_section a = read_answer(exercise + c.line + "\n");
    std::string read;
    if (!a.claims.empty()) read = described(a.claims[0]);
    if (!a.warnings.empty()) read = a.warnings[0].text;
    EXPECT_EQ(read, c.read) << c.line;
    for (const answer_claim& claim : a.claims) EXPECT_EQ(claim.line, 6) << c.line;
    for (const warning& w : a.warnings) EXPECT_EQ(w.line, 6) << c.line;
  }
}

TEST(answer_lines, only_lines_after_the_dependencies_are_answers) {
  // A sub-schema line or a dependency line is never a claim, and a file
  // without a second empty line has no answer.
  EXPECT_TRUE(read_answer("keys: A\n\nkeys: A->B\n").claims.empty());
  EXPECT_EQ(read_answer("A\r\n\r\nA->A\r\n\r\nkeys: A\r\n").claims.size(), 1u);
}

TEST(answer_lines, an_answer_line_is_no_late_dependency) {
  matrix m;
  const std::vector<warning> w = read_decomposition(exercise + "cover: A->B\nkeys: A\nB->C\n", m);
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(
      w[0],
      (warning{8, "looks like a dependency but is not read: the dependencies ended at the empty line 5"}));
}

}  // namespace

}  // namespace lossless
