#include "explain.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "utf8_names.h"

namespace {

std::string repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

std::string names_line(int count) {
  std::string line;
  for (int i = 0; i < count; ++i) line += (i ? ",n" : "n") + std::to_string(i);
  return line + "\n";
}

// The flags of sections as a string, "join preservation keys cover forms
// design", each 1 or 0.
std::string flags_of(const explain_sections& s) {
  std::string flags;
  for (bool f : {s.join, s.preservation, s.design.keys, s.design.cover, s.design.forms, s.design.design})
    flags += f ? '1' : '0';
  return flags;
}

TEST(ExplainSections, EachNameSetsItsOwnFlag) {
  EXPECT_EQ(flags_of(explain_sections::none()), "000000");
  EXPECT_EQ(flags_of(explain_sections::all()), "111111");
  EXPECT_EQ(flags_of(explain_sections{}), flags_of(explain_sections::all()));
  explain_sections every = explain_sections::none();
  for (const explain_section_name& s : explain_section_names) {
    std::string unknown;
    const std::optional<explain_sections> one = sections_named(s.name, &unknown);
    ASSERT_TRUE(one) << s.name;
    const std::string flags = flags_of(*one);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), '1'), 1) << s.name;
    explain_sections alone = explain_sections::none();
    s.flag(alone) = true;
    EXPECT_EQ(flags, flags_of(alone)) << s.name;
    EXPECT_FALSE(s.flag(every)) << s.name << " shares a flag";
    s.flag(every) = true;
  }
  EXPECT_EQ(flags_of(every), flags_of(explain_sections::all()));
}

struct sections_case {
  const char* list;
  const char* flags;  // as flags_of gives them, or the unknown name after '?'
};

const sections_case sections_cases[] = {
    {"join", "100000"},
    {"design,join,design", "100001"},
    {"keys,cover,forms", "001110"},
    {"preservation", "010000"},
    {"join,normal", "?normal"},
    {"join,", "?"},
    {"", "?"},
    {"Join", "?Join"},
};

TEST(ExplainSections, NamedLists) {
  for (const sections_case& c : sections_cases) {
    std::string unknown = "stale";
    const std::optional<explain_sections> s = sections_named(c.list, &unknown);
    EXPECT_EQ(s ? flags_of(*s) : "?" + unknown, c.flags) << c.list;
  }
}

TEST(Explain, DependencyLinesAreTheReadersLines) {
  // CR LF line ends, a line that is not a dependency, notes after the end.
  const explain_result r = explain("A,B\r\nB,C\r\n\r\nB=C\r\nB->C\r\nC->A\r\n\r\nA->B\r\n");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.value.dependencies.size(), 2u);
  EXPECT_EQ(r.value.dependencies[0].line, 5);
  EXPECT_EQ(r.value.dependencies[0].left, name_list{"B"});
  EXPECT_EQ(r.value.dependencies[1].line, 6);
  EXPECT_EQ(r.value.dependencies[1].right, name_list{"A"});
  EXPECT_EQ(r.value.warnings,
            (std::vector<warning>{
                {4, "not a dependency (expected LEFT->RIGHT), line ignored"},
                {8, "looks like a dependency but is not read: the dependencies ended at the empty line 7"}}));
}

struct limit_case {
  const char* what;
  std::string input;
  std::string error;  // empty: explained
};

const limit_case limit_cases[] = {
    {"rows at the limit", repeated("A\n", 2000), ""},
    {"columns at the limit", names_line(2000), ""},
    {"one row too many", repeated("A\n", 2001), "too large to explain: 2,001 rows, the limit is 2,000"},
    {"one column too many", names_line(2001),
     "too large to explain: more than 2,000 columns, the limit is 2,000"},
    {"names in no sub-schema are columns", "A\n\n" + names_line(2000).replace(0, 0, "A->"),
     "too large to explain: more than 2,000 columns, the limit is 2,000"},
    {"too many cells", repeated("n0\n", 999) + names_line(1101),
     "too large to explain: 1,000 rows by 1,101 columns, 1,101,000 cells, the limit is 1,100,000"},
    {"dependency names at the limit", "A,B\n\n" + repeated("A->B\n", 12500), ""},
    {"too many dependency names", "A,B\n\n" + repeated("A->B\n", 12501),
     "too large to explain: 25,002 names on dependency lines, the limit is 25,000"},
    // The scan reads by the reader's rules: lines that are no dependency,
    // and what follows the dependencies, add no names.
    {"only dependency lines count",
     "A,B\n\n" + repeated("A->B\n", 12500) + repeated("A,B\n", 100) + "\n" + repeated("A->B\n", 100), ""},
};

TEST(Explain, SizeLimits) {
  for (const limit_case& c : limit_cases) EXPECT_EQ(explain(c.input).error, c.error) << c.what;
  EXPECT_EQ(explain_json(repeated("A\n", 2001)),
            R"j({"error":"too large to explain: 2,001 rows, the limit is 2,000"})j");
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
     "A minimal key: A, B. Its closure under the dependencies holds every attribute, and none of its names "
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
     "A minimal key: A, B. Its closure under the dependencies holds every attribute, and none of its names "
     "can "
     "be left out. Adding A, B as one more sub-schema does not make the decomposition lossless: a key is "
     "sure "
     "to "
     "do so only when the dependencies are preserved, and here they are not."},
    {"lossy and preserved, so the key helps", "A,B\nC,D\n\nA->B\n", nullptr,
     "The dependencies are preserved: the dependencies that hold within the sub-schemas imply every "
     "dependency "
     "line.",
     "A minimal key: A, C, D. Its closure under the dependencies holds every attribute, and none of its "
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
     "A minimal key: B, C. Its closure under the dependencies holds every attribute, and none of its names "
     "can be "
     "left out. Adding B, C as one more sub-schema makes the decomposition lossless."},
    {"no sub-schemas", "", "There are no sub-schemas, so no row can hold only a.",
     "There are no dependencies, so there is nothing to preserve.",
     "The attribute list is empty, so the empty set is its only key."},
};

TEST(Explain, Sentences) {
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

TEST(Explain, VerdictWordIsUtf8) {
  EXPECT_EQ(verdict_word(explain("A,B\nB,C\n\nB->C\n").value), "vesztes\xc3\xa9gmentes");
  EXPECT_EQ(verdict_word(explain("A\nB\n").value), "nem vesztes\xc3\xa9gmentes");
}

}  // namespace
