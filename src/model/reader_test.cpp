#include "reader.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "line_fixes.h"

namespace lossless {

void PrintTo(const warning& w, std::ostream* os) {
  *os << w.line << ": " << w.text;
  if (!w.fix) return;
  *os << " [fix: '" << w.fix->replace << "' -> '" << w.fix->with << "' at";
  for (int64_t at : w.fix->at) *os << ' ' << at;
  *os << ']';
}

namespace {

struct split_case {
  const char* text;
  name_list names;
};

const split_case split_cases[] = {
    {"A,B,C", {"A", "B", "C"}},
    {"", {""}},
    {"A,B,", {"A", "B", ""}},
    {"A,,B", {"A", "", "B"}},
    {",", {"", ""}},
    {"A, B", {"A", " B"}},  // never trimmed
    {" \t ", {" \t "}},
    {"a\xe9,\x80", {"a\xe9", "\x80"}},
};

TEST(Splitters, NameText) {
  for (const split_case& c : split_cases) EXPECT_EQ(feldolgoz_sor(c.text), c.names) << c.text;
}

struct dependency_case {
  const char* line;
  name_list bal, jobb;
};

const dependency_case dependency_cases[] = {
    {"A,B->C", {"A", "B"}, {"C"}}, {"A-->B", {"A"}, {"B"}},
    {"A-x>B", {"A"}, {"B"}},       {"A -> B", {"A "}, {" B"}},
    {"A->B->C", {"A"}, {"B->C"}},  {"A>B-C", {"A>B"}, {"B-C"}},  // each side by its own first marker
    {"->B", {""}, {"B"}},          {"A->", {"A"}, {""}},
    {"-A,B>", {""}, {""}},
};

TEST(Splitters, DependencySides) {
  for (const dependency_case& c : dependency_cases) {
    EXPECT_EQ(feldolgoz_baloldal(c.line), c.bal) << c.line;
    EXPECT_EQ(feldolgoz_jobboldal(c.line), c.jobb) << c.line;
  }
}

struct read_case {
  const char* what;
  std::string input;
  std::vector<name_list> halmazok;
  std::vector<std::string> attr;
  std::map<name_list, name_list> fugg;
  std::vector<warning> warnings;
};

const read_case read_cases[] = {
    {"seven-line example",
     "A,B,C\nC,D,E\n\nC->D,E\nA,B->C\n\nany text\n",
     {{"A", "B", "C"}, {"C", "D", "E"}},
     {"A", "B", "C", "D", "E"},
     {{{"A", "B"}, {"C"}}, {{"C"}, {"D", "E"}}},
     {}},
    {"empty file", "", {}, {}, {}, {{1, "no sub-schemas, so the verdict is always not lossless"}}},
    {"first line empty",
     "\nA->B\n",
     {},
     {},
     {{{"A"}, {"B"}}},
     {{1, "no sub-schemas, so the verdict is always not lossless"},
      {2, "'A' is in no sub-schema"},
      {2, "'B' is in no sub-schema"}}},
    {"no empty line", "A,B\nB,C", {{"A", "B"}, {"B", "C"}}, {"A", "B", "C"}, {}, {}},
    {"two empty lines end the dependencies early",
     "A,B\n\n\nA->B\n",
     {{"A", "B"}},
     {"A", "B"},
     {},
     {{4, "looks like a dependency but is not read: the dependencies ended at the empty line 3"}}},
    {"CR LF line ends",
     "A,B\r\nB,C\r\n\r\nB->C\r\n",
     {{"A", "B"}, {"B", "C"}},
     {"A", "B", "C"},
     {{{"B"}, {"C"}}},
     {}},
    {"lone CR is a byte of the line", "A\rB\n\rA\n", {{"A\rB"}, {"\rA"}}, {"\rA", "A\rB"}, {}, {}},
    {"CR at the very end stays", "A\r", {{"A\r"}}, {"A\r"}, {}, {}},
    {"blank line is a sub-schema",
     "A\n \nB\n",
     {{"A"}, {" "}, {"B"}},
     {" ", "A", "B"},
     {},
     {{2, "a line of blanks is a sub-schema; only an empty line ends the sub-schemas"}}},
    {"unsigned byte order and repeats",
     "D,b,A\nC,a,A\n\xe9,\n",
     {{"D", "b", "A"}, {"C", "a", "A"}, {"\xe9", ""}},
     {"", "A", "C", "D", "a", "b", "\xe9"},
     {},
     {{3, "empty name in this sub-schema (a stray comma?)"}}},
    {"repeated dependency merges",
     "A,B\nB,C\n\nB->C\nB->A\nB->C\n",
     {{"A", "B"}, {"B", "C"}},
     {"A", "B", "C"},
     {{{"B"}, {"C", "A"}}},
     {}},
    {"malformed dependency lines are skipped",
     "A,B\n\nA-B\nA>B\nA,B\nA->B\n",
     {{"A", "B"}},
     {"A", "B"},
     {{{"A"}, {"B"}}},
     {{3, "not a dependency (expected LEFT->RIGHT), line ignored"},
      {4, "not a dependency (expected LEFT->RIGHT), line ignored"},
      {5, "not a dependency (expected LEFT->RIGHT), line ignored"}}},
    {"unknown names once per line, escaped",
     "A\n\nZ,A,Z->\t\n",
     {{"A"}},
     {"A"},
     {{{"Z", "A", "Z"}, {"\t"}}},
     {{3, "'Z' is in no sub-schema"}, {3, "name '\\x09' is only blanks; names are not trimmed"}}},
    {"empty name on the left",
     "A,B\n\n->B\n",
     {{"A", "B"}},
     {"A", "B"},
     {{{""}, {"B"}}},
     {{3, "empty left side"}}},
};

TEST(Reader, FromBytes) {
  for (const read_case& c : read_cases) {
    matrix m;
    std::vector<warning> warnings = read_decomposition(c.input, m);
    EXPECT_EQ(m.get_halmazok(), c.halmazok) << c.what;
    EXPECT_EQ(m.get_attr(), c.attr) << c.what;
    EXPECT_EQ(m.get_fugg(), c.fugg) << c.what;
    EXPECT_EQ(warnings, c.warnings) << c.what;
  }
}

// The attribute list is sorted by the names' ids, comparing eight bytes at
// a time first; std::string's order is the reference. Names share long
// prefixes, hold zero and high bytes, and some are empty.
TEST(Reader, AttributeListInStringOrder) {
  std::mt19937 rng(20261216);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const char bytes[] = {'a', 'b', '\0', '\x7f', '\x80', '\xff'};
  for (int round = 0; round < 300; ++round) {
    std::string input;
    std::set<std::string> names;
    for (int line = pick(1, 12); line > 0; --line) {
      for (int k = pick(2, 4); k > 0; --k) {                         // a comma, so that no line is empty
        std::string name(static_cast<size_t>(pick(0, 1)) * 8, 'p');  // a shared head or none
        for (int b = pick(0, 10); b > 0; --b) name += bytes[pick(0, 5)];
        names.insert(name);
        input += name + (k > 1 ? "," : "\n");
      }
    }
    matrix m;
    read_decomposition(input, m);
    ASSERT_EQ(m.get_attr(), name_list(names.begin(), names.end())) << "round " << round;
  }
}

TEST(Reader, FromStreamAgreesAndStopsAfterDependencies) {
  for (const read_case& c : read_cases) {
    matrix m;
    std::istringstream in(c.input);
    in >> m;
    EXPECT_EQ(m.get_halmazok(), c.halmazok) << c.what;
    EXPECT_EQ(m.get_attr(), c.attr) << c.what;
    EXPECT_EQ(m.get_fugg(), c.fugg) << c.what;
  }
  std::istringstream in("A\n\nA->A\n\nrest\n");
  matrix m;
  in >> m;
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, "rest");
}

struct copy_case {
  std::string input, copy;
};

const copy_case copy_cases[] = {
    {"", ""},
    {"A,B", "A,B\n"},
    {"A\r\nB\r\n", "A\nB\n"},
    {"A\rB\r", "A\rB\r\n"},
    {"A\r\r\n", "A\r\n"},
    {"A\n\n", "A\n\n"},
    {std::string("A\0B\n", 4), std::string("A\0B\n", 4)},
};

TEST(Reader, LineCopy) {
  for (const copy_case& c : copy_cases) {
    std::string bytes = c.input;
    make_line_copy(bytes);
    EXPECT_EQ(bytes, c.copy);
  }
}

// Each kind of "did you mean", with the line its fix makes; the fixed line
// then draws no warning at all.
struct fix_case {
  const char* what;
  std::string input;
  int64_t line;
  std::string fixed;
};

const fix_case fix_cases[] = {
    {"a name near a sub-schema's", "Authorname,Title\n\nAuthor_name->Title\n", 3, "Authorname->Title"},
    {"the near name on both sides", "Authorname,Title\n\nAuthor_name,Title->Author_name\n", 3,
     "Authorname,Title->Authorname"},
    {"a sub-schema of capitals run together", "ABC\nCDE\n\nC->DE\n", 1, "A,B,C"},
    {"a side of capitals run together", "ABC\nCDE\n\nC->DE\n", 4, "C->D,E"},
    {"characters that are names of the file",
     "\xc3\x89,B\n\n\xc3\x89"
     "B->B\n",
     3, "\xc3\x89,B->B"},
    {"blanks between names", "A B\nB,C\n\nA->C\n", 1, "A,B"},
    {"a relation's name and parentheses", "R1(A, B, C)\nR2(C,D)\n\nC->D\n", 1, "A,B,C"},
    {"carriage returns stay out of the places", "ABC\r\nCDE\r\n\r\nC->DE\r\n", 4, "C->D,E"},
};

// The line of input numbered n (from 1), as the reader takes it.
std::string_view line_of(std::string_view input, int64_t n) {
  for (int64_t i = 1; i < n; ++i) input.remove_prefix(input.find('\n') + 1);
  input = input.substr(0, input.find('\n'));
  return input.ends_with('\r') ? input.substr(0, input.size() - 1) : input;
}

TEST(Reader, EachFixMakesItsWarningGo) {
  for (const fix_case& c : fix_cases) {
    matrix before;
    std::vector<warning> fixed_here;
    for (const warning& w : read_decomposition(c.input, before))
      if (w.line == c.line && w.fix) fixed_here.push_back(w);
    ASSERT_EQ(fixed_here.size(), 1u) << c.what;
    const std::optional<std::string> input = with_fix(c.input, fixed_here[0]);
    ASSERT_TRUE(input) << c.what;
    EXPECT_EQ(line_of(*input, c.line), c.fixed) << c.what;
    matrix after;
    for (const warning& w : read_decomposition(*input, after))
      EXPECT_NE(w.line, c.line) << c.what << ": " << w.text;
  }
}

}  // namespace

// The explanation numbers each dependency by the line it came from.
TEST(Reader, DependencyLineNumbers) {
  const struct {
    const char* input;
    std::vector<int64_t> lines;
  } cases[] = {
      {"A,B,C\nC,D,E\n\nC->D,E\nA,B->C\n\nA->B\n", {4, 5}},
      {"A,B\n\nA-B\nA>B\nA,B\nA->B\n", {6}},
      {"A,B\r\nB,C\r\n\r\nB->C\r\n", {4}},
      {"\nA->B\n", {2}},
      {"A,B\nB,C\n\nB->C\nB->A\nB->C\n", {4, 5, 6}},
      {"A,B\nB->C\n", {}},
  };
  for (const auto& c : cases) {
    matrix m;
    std::vector<int64_t> lines;
    read_decomposition(c.input, m, &lines);
    EXPECT_EQ(lines, c.lines) << c.input;
    EXPECT_EQ(lines.size(), m.get_fuggosegek().left_sides().size()) << c.input;
  }
}

}  // namespace lossless
