#include "sentences.h"

#include <gtest/gtest.h>

#include "answered.h"
#include "report.h"
#include "utf8_names.h"

namespace lossless {

namespace {

TEST(Report, InputOverTheLimitsIsAnErrorObject) {
  std::string rows;
  for (int i = 0; i < 2001; ++i) rows += "A\n";
  EXPECT_EQ(explain_json(rows), R"j({"error":"too large to explain: 2,001 rows, the limit is 2,000"})j");
}

const show_name plain = [](std::string_view name) { return readable_name(name); };

struct sentence_case {
  const char* what;
  const char* input;
  const char* counterexample;  // with "a" for the distinguished symbol
  const char* preservation;
  const char* key;
};

const sentence_case sentence_cases[] = {
    {"lossless and preserved", "A,B\nB,C\n\nB->C\n", "",
     "The dependencies are preserved: the dependencies that hold within the sub-schemas imply every "
     "dependency "
     "line.",
     "A minimal key: A, B, the first of the candidate keys listed below. Its closure under the dependencies "
     "holds every attribute, and none of its names "
     "can "
     "be left out."},
    // A key is sure to help only a decomposition that preserves the
    // dependencies: the key's row A,B meets row 1 on B, but both hold own
    // symbols under C.
    {"lossy, not preserved, the key does not help", "A,B\nA,C\n\nB->C\n",
     "Read the final tableau as a relation r, one tuple per row and one value per symbol. r satisfies every "
     "dependency, and its projection onto each sub-schema holds the tuple that is a throughout, taken from "
     "the "
     "sub-schema's own row; so the join of the projections holds the tuple that is a in every attribute. No "
     "tuple of r is a in every attribute, so the join of the projections is more than r: the decomposition "
     "loses information.",
     "The dependencies are not preserved: the dependencies that hold within the sub-schemas do not imply "
     "(1) B->C "
     "(line 4).",
     "A minimal key: A, B, the first of the candidate keys listed below. Its closure under the dependencies "
     "holds every attribute, and none of its names "
     "can "
     "be left out. Adding A, B as one more sub-schema does not make the decomposition lossless: a "
     "sub-schema holding a key guarantees a lossless join when the dependencies are also preserved, and "
     "here they are not."},
    {"lossy and preserved, so the key helps", "A,B\nC,D\n\nA->B\n", nullptr,
     "The dependencies are preserved: the dependencies that hold within the sub-schemas imply every "
     "dependency "
     "line.",
     "A minimal key: A, C, D, the first of the candidate keys listed below. Its closure under the "
     "dependencies holds every attribute, and none of its "
     "names "
     "can "
     "be left out. Adding A, C, D as one more sub-schema makes the decomposition lossless."},
    {"several lines not preserved", "A,B\nB,C\n\nA->C\nC->A\nB->B\n", nullptr,
     "The dependencies are not preserved: the dependencies that hold within the sub-schemas do not imply "
     "(1) A->C "
     "(line 4) or (2) C->A (line 5).",
     nullptr},
    {"not preserved, yet the key helps", "B\nC\n\nA->B\n", nullptr,
     "The dependencies are not preserved: the dependencies that hold within the sub-schemas do not imply "
     "(1) A->B "
     "(line 4).",
     "A minimal key: B, C, the first of the candidate keys listed below. Its closure under the dependencies "
     "holds every attribute, and none of its names "
     "can be "
     "left out. Adding B, C as one more sub-schema makes the decomposition lossless."},
    {"no sub-schemas", "", "There are no sub-schemas, so no row can hold only a.",
     "There are no dependencies, so there is nothing to preserve.",
     "The attribute list is empty, so the empty set is its only key."},
};

TEST(Report, Sentences) {
  for (const sentence_case& c : sentence_cases) {
    const explain_result r = explain(c.input);
    ASSERT_EQ(r.error, "") << c.what;
    if (c.counterexample) {
      EXPECT_EQ(counterexample_text(r.value, "a"), c.counterexample) << c.what;
    }
    EXPECT_EQ(preservation_text(r.value, plain, "->"), c.preservation) << c.what;
    if (c.key) {
      EXPECT_EQ(key_text(r.value, plain), c.key) << c.what;
    }
  }
}

TEST(Report, VerdictWordIsUtf8) {
  EXPECT_EQ(verdict_word(explain("A,B\nB,C\n\nB->C\n").value), "vesztes\xc3\xa9gmentes");
  EXPECT_EQ(verdict_word(explain("A\nB\n").value), "nem vesztes\xc3\xa9gmentes");
}

// What the page is given: each list cut to its first items and an item
// marked "more" that counts the rest, the marks of the items kept kept;
// no cap leaves the HTML as the command writes it.
TEST(Report, ShortenedListsCountWhatTheyLeaveOut) {
  // Four rows agree on K: four moves in pass 1; three claims.
  const answered x = explain_and_judge("A,K\nB,K\nC,K\nD,K\n\nK->A,B,C,D\n\nlossless: yes\nkey: K\nkey: A\n");
  EXPECT_EQ(format_explanation(x, explain_format::html, 0), format_explanation(x, explain_format::html));
  const std::string html = format_explanation(x, explain_format::html, 2);
  const std::string steps = html.substr(html.find("<section data-part=\"steps\">"));
  EXPECT_EQ(
      steps.substr(0, steps.find("</section>")),
      "<section data-part=\"steps\">\n<h2>Steps</h2>\n<p>Pass 1:</p>\n<ul>\n"
      "<li>(1) K -&gt; A, B, C, D: rows 1, 2, 3 and 4 agree on K, so in column A each of b<sub>2</sub>, "
      "b<sub>3</sub> and b<sub>4</sub> becomes a</li>\n"
      "<li>(1) K -&gt; A, B, C, D: rows 1, 2, 3 and 4 agree on K, so in column B each of b<sub>1</sub>, "
      "b<sub>3</sub> and b<sub>4</sub> becomes a</li>\n"
      "<li class=\"more\">and 2 more, which lossless-explain lists in full</li>\n</ul>\n"
      "<p>Pass 2 changes nothing, so the tableau is final.</p>\n");
  const std::string answer = html.substr(html.find("<section data-part=\"answer\">"));
  const std::string claims = answer.substr(0, answer.find("</ul>"));
  EXPECT_NE(claims.find("<li class=\"right\" data-line=\"8\">"), std::string::npos) << claims;
  EXPECT_NE(claims.find("data-line=\"9\">"), std::string::npos) << claims;
  EXPECT_EQ(claims.find("data-line=\"10\""), std::string::npos) << claims;
  EXPECT_NE(claims.find("<li class=\"more\">and 1 more, which lossless-explain lists in full</li>"),
            std::string::npos)
      << claims;
}

}  // namespace

}  // namespace lossless
