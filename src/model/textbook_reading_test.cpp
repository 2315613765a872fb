#include "textbook_reading.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace lossless {

void PrintTo(const warning& w, std::ostream* os);

namespace {

struct reading_case {
  const char* what;
  std::string input;
  std::string input_text;  // what was read, in the input format; "" when not clean
  std::vector<warning> warnings = {};
};

const reading_case reading_cases[] = {
    // Headers and sets.
    {"headers", "R1(A,B,C)\nR2 (C, D)\n\nA->B\n", "A,B,C\nC,D\n\nA->B\n"},
    {"named with =", "R1 = (A,B)\nR2 = {B,C}\n\nB->C\n", "A,B\nB,C\n\nB->C\n"},
    {"bare sets", "(A,B)\n{B, C}\n\nB->C\n", "A,B\nB,C\n\nB->C\n"},
    {"several on a line", "R1(A,B), R2(B,C)\n\nB->C\n", "A,B\nB,C\n\nB->C\n"},
    {"blanks between names", "R(A B C D)\n\nA->B\n", "A,B,C,D\n\nA->B\n"},
    {"names trimmed", "A, B ,C \nC,D\n\nA -> B\n", "A,B,C\nC,D\n\nA->B\n"},
    {"words keep their blanks between commas", "first name, age\n\nfirst name -> age\n",
     "first name,age\n\nfirst name->age\n"},
    {"unicode names", "Kurzus(Kód, Név)\n\nKód → Név\n", "Kód,Név\n\nKód->Név\n"},

    // Names run together.
    {"single letters", "R(A,B,C,D)\n\nAB -> CD\n", "A,B,C,D\n\nA,B->C,D\n"},
    {"sets run together", "ABC\nCD\n\nAB->C\n", "A,B,C\nC,D\n\nA,B->C\n"},
    {"letters with digits and primes", "R(A1,A2,B')\n\nA1A2 -> B'\n", "A1,A2,B'\n\nA1,A2->B'\n"},
    {"words in capitals stay whole", "R(NAME, DEPT)\n\nNAME -> DEPT\n", "NAME,DEPT\n\nNAME->DEPT\n"},
    {"a word rules letters out", "R(A, Title)\n\nA -> Title\n", "A,Title\n\nA->Title\n"},

    // Arrows and several dependencies on a line.
    {"arrows", "A,B,C,D,E,F,G\n\nA→B\nB ⟶ C\nC=>D\nD ⇒ E\nE-->F\nF ⟹ G\n",
     "A,B,C,D,E,F,G\n\nA->B\nB->C\nC->D\nD->E\nE->F\nF->G\n"},
    {"F = {...} on a line", "R(A,B,C,D)\n\nF = {AB→C, C→D}\n", "A,B,C,D\n\nA,B->C\nC->D\n"},
    {"braces on each side", "R(E,F,G)\n\n{E,F} → {G}\n", "E,F,G\n\nE,F->G\n"},
    {"blanks between dependencies", "R(A,B,C,D,F,H)\n\nA->BCDF H->ABCDF\n",
     "A,B,C,D,F,H\n\nA->B,C,D,F\nH->A,B,C,D,F\n"},
    {"semicolons", "R(A,B,C)\n\nF: A -> B; B -> C.\n", "A,B,C\n\nA->B\nB->C\n"},
    {"a list across lines", "R(A,B,C)\n\nF = {\n  A -> B,\n  B -> C\n}\n", "A,B,C\n\nA->B\nB->C\n"},

    // Sections.
    {"dependencies in two paragraphs", "A,B\nB,C\n\nA->B\n\nB->C\n", "A,B\nB,C\n\nA->B\nB->C\n"},
    {"no empty line before the dependencies", "R1(A,B)\nR2(B,C)\nB->C\n", "A,B\nB,C\n\nB->C\n"},
    {"headings pass", "Relations:\nR1(A,B)\nR2(B,C)\nFunctional dependencies:\nB->C\n", "A,B\nB,C\n\nB->C\n"},

    // The whole relation and its parts.
    {"parts named after it", "R(A,B,C,D,E)\nR1(A,B,C)\nR2(C,D,E)\n\nAB -> C\n", "A,B,C\nC,D,E\n\nA,B->C\n"},
    {"parts in a set", "R(A,B,C)\nF = {A -> B}\nD = {S(A,B), T(A,C)}\n", "A,B\nA,C\n\nA->B\n"},
    {"parts in a later paragraph", "Courses(C,T,H)\n\nC -> T\n\nX(C,T)\nY(C,H)\n", "C,T\nC,H\n\nC->T\n"},
    {"a part outside the relation",
     "R(A,B,C)\nR1(A,B)\nR2(B,D)\n\nA->B\n",
     "",
     {{1, "no sub-schema holds C of R(A,B,C)"}, {3, "R2 holds D, which R(A,B,C) does not"}}},
    {"headers alike are sub-schemas", "R1(A,B)\nR2(B,C)\n\nB->C\n", "A,B\nB,C\n\nB->C\n"},

    // What it cannot read.
    {"a name in no sub-schema",
     "R(A,B)\n\nA -> C\n",
     "",
     {{3, "as the input format reads it: 'C' is in no sub-schema"}}},
    {"run together dependencies",
     "R(A,B,C,D)\n\nA -> B, C, D -> A\n",
     "",
     {{3,
       "cannot tell where one dependency ends and the next begins in 'B, C, D'; put each on a line "
       "of its own, or separate them by ';'"}}},
    {"a multivalued dependency",
     "R(A,B,C)\n\nA ->> B\n",
     "",
     {{3, "a multivalued dependency, which is not read: A ->> B"}}},
    {"an empty side", "R(A,B)\n\n-> B\n", "", {{3, "a dependency with no name on one side of its arrow: "}}},
    {"a brace not closed", "R(A,B)\n\nF = {A -> B\n", "", {{3, "the '{' or '(' opened here is not closed"}}},
    {"a name that holds an arrow sign",
     "R(a-b,c)\n\na-b → c\n",
     "",
     {{3, "'a-b' holds '-', which the input format reads as an arrow"}}},
    {"names in the dependencies' paragraph",
     "A,B\nB,C\n\nC\nB->C\n",
     "",
     {{4, "names with no arrow after the empty line that ends the sub-schemas: C"}}},
    {"prose",
     "Decompose the relation below.\n",
     "",
     {{1, "not read as sub-schemas or dependencies: Decompose the relation below"}}},
};

TEST(TextbookReading, ReadsEachNotation) {
  for (const reading_case& c : reading_cases) {
    SCOPED_TRACE(c.what);
    const textbook_reading r = read_textbook(c.input);
    EXPECT_EQ(r.warnings, c.warnings);
    if (r.clean()) {
      EXPECT_EQ(r.input_text, c.input_text);
    }
  }
}

TEST(TextbookReading, KeepsTheNamesAndLinesItReadFrom) {
  const textbook_reading r =
      read_textbook("R(A,B,C,D)\n\nR1(A,B)\nR2(B,C,D)\nF = {A→B,\nC→D}\n\nkeys: A,C\n");
  ASSERT_TRUE(r.clean());
  EXPECT_EQ(r.relation, "R");
  EXPECT_EQ(r.row_names, (std::vector<std::string>{"R1", "R2"}));
  EXPECT_EQ(r.row_lines, (std::vector<int64_t>{3, 4}));
  EXPECT_EQ(r.dependency_lines, (std::vector<int64_t>{5, 6}));
  EXPECT_EQ(r.rest_line, 8);
  ASSERT_EQ(r.notes.size(), 1u);
  EXPECT_EQ(
      r.notes[0],
      "R(A,B,C,D) is read as the whole relation, which declares the attributes, and the 2 schemas "
      "after it as the sub-schemas; read as a sub-schema too, it would make the decomposition lossless.");
}

TEST(TextbookReading, AnswerLinesEndTheExerciseWithoutAnEmptyLine) {
  const textbook_reading r = read_textbook("A,B\nB,C\n\nB->C\nlossless: yes\nkeys: A\n");
  ASSERT_TRUE(r.clean());
  EXPECT_EQ(r.input_text, "A,B\nB,C\n\nB->C\n");
  EXPECT_EQ(r.rest_line, 5);
}

TEST(TextbookReading, NotesAfterTheDependenciesAreTheRest) {
  const textbook_reading r = read_textbook("R1(A,B)\nR2(B,C)\n\nB->C\n\nA note: B -> C holds.\n");
  ASSERT_TRUE(r.clean());
  EXPECT_EQ(r.input_text, "A,B\nB,C\n\nB->C\n");
  EXPECT_EQ(r.rest_line, 6);
}

TEST(TextbookReading, LeavesWhatItCheckedInTheMatrixGiven) {
  matrix m;
  ASSERT_TRUE(read_textbook("R1(A,B)\nR2(B,C)\n\nB→C\n", &m).clean());
  EXPECT_EQ(m.kapcsolas(), lossless_verdict);
}

}  // namespace
}  // namespace lossless

namespace lossless {
namespace {

// A random exercise: sub-schemas and dependencies over names that are
// single capitals or words, in the input format and printed as a book
// would print it in one of several styles.
struct exercise {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> dependencies;

  std::string input_text() const {
    std::string text;
    for (const auto& row : rows) text += join(row, ",") + "\n";
    text += "\n";
    for (const auto& [left, right] : dependencies) text += join(left, ",") + "->" + join(right, ",") + "\n";
    return text;
  }

  static std::string join(const std::vector<std::string>& names, const std::string& between) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) text += (i ? between : "") + names[i];
    return text;
  }
};

exercise random_exercise(std::mt19937& g, bool letters) {
  const std::vector<std::string> pool =
      letters ? std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G"}
              : std::vector<std::string>{"Title", "Year", "Studio", "star_name", "Kód", "length", "A1"};
  auto pick = [&](size_t most) {
    std::vector<std::string> names;
    for (const std::string& n : pool)
      if (g() % 3 == 0 && names.size() < most) names.push_back(n);
    if (names.empty()) names.push_back(pool[g() % pool.size()]);
    return names;
  };
  exercise e;
  std::set<std::string> held;
  for (int r = 1 + g() % 4; r > 0; --r) {
    e.rows.push_back(pick(pool.size()));
    held.insert(e.rows.back().begin(), e.rows.back().end());
  }
  const std::vector<std::string> names(held.begin(), held.end());
  auto pick_held = [&] {
    std::vector<std::string> side;
    for (const std::string& n : names)
      if (g() % 3 == 0) side.push_back(n);
    if (side.empty()) side.push_back(names[g() % names.size()]);
    return side;
  };
  for (int d = g() % 5; d > 0; --d) e.dependencies.push_back({pick_held(), pick_held()});
  return e;
}

const char* const arrows[] = {"->", "\u2192", " \u2192 ", " -> ", "=>", "\u27f6", " \u21d2 ", "-->"};

std::string printed(const exercise& e, int style, std::mt19937& g, bool letters) {
  const std::string arrow = arrows[g() % std::size(arrows)];
  // Letters run together read as letters where one stands alone; without
  // one, ABF may be a name, and a book prints commas.
  bool one_alone = false;
  for (const auto& row : e.rows) one_alone = one_alone || row.size() == 1;
  for (const auto& [left, right] : e.dependencies)
    one_alone = one_alone || left.size() == 1 || right.size() == 1;
  const bool run_together = letters && style % 2 == 0 && one_alone;
  auto set = [&](const std::vector<std::string>& names) {
    return run_together ? exercise::join(names, "") : exercise::join(names, style == 3 ? " " : ", ");
  };
  std::string text;
  for (size_t r = 0; r < e.rows.size(); ++r)
    text += style == 1   ? "R" + std::to_string(r + 1) + " = {" + set(e.rows[r]) + "}\n"
            : style == 2 ? "(" + set(e.rows[r]) + ")\n"
                         : "R" + std::to_string(r + 1) + "(" + set(e.rows[r]) + ")\n";
  if (style != 3) text += "\n";
  if (style == 0 && !e.dependencies.empty()) {
    // Sides of several words go in braces, as books print them when a
    // comma also separates the dependencies.
    auto side = [&](const std::vector<std::string>& names) {
      return !run_together && names.size() > 1 ? "{" + set(names) + "}" : set(names);
    };
    text += "F = {";
    for (size_t d = 0; d < e.dependencies.size(); ++d)
      text += (d ? ", " : "") + side(e.dependencies[d].first) + arrow + side(e.dependencies[d].second);
    text += "}\n";
  } else {
    for (const auto& [left, right] : e.dependencies)
      text += (style == 1 ? "{" + set(left) + "}" : set(left)) + arrow + set(right) +
              (style == 2 ? ";" : "") + "\n";
  }
  return text;
}

// The exact form holds every name once per side, as a set; a book prints
// it so too.
bool has_repeats(const exercise& e) {
  for (const auto& [left, right] : e.dependencies)
    for (const auto* side : {&left, &right}) {
      std::set<std::string> seen(side->begin(), side->end());
      if (seen.size() != side->size()) return true;
    }
  return false;
}

TEST(TextbookReading, ReadsEachStyleAsItsExactForm) {
  std::mt19937 g(2026);
  int read = 0;
  for (int round = 0; round < 4000; ++round) {
    const bool letters = round % 2 == 0;
    const exercise e = random_exercise(g, letters);
    if (has_repeats(e)) continue;
    const int style = static_cast<int>(g() % 4);
    const std::string text = printed(e, style, g, letters);
    const textbook_reading r = read_textbook(text);
    // A schema of words holds A1, which a book of letters would not.
    ASSERT_TRUE(r.clean()) << "style " << style << ":\n" << text << "first warning: " << r.warnings[0].text;
    ASSERT_EQ(r.input_text, e.input_text()) << "style " << style << ":\n" << text;
    ++read;
  }
  EXPECT_GT(read, 3000);
}

}  // namespace
}  // namespace lossless
