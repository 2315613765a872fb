#include "notation_warnings.h"

#include <gtest/gtest.h>

#include "matrix.h"
#include "reader.h"

namespace lossless {

void PrintTo(const warning& w, std::ostream* os);

namespace {

// count copies of the one-letter name letter, comma-separated.
std::string letters(size_t count, char letter) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) out += ',';
    out += letter;
  }
  return out;
}

// A fix at the given places of its line, its start unless said.
std::optional<line_fix> fix(std::string replace, std::string with, std::vector<int64_t> at = {0}) {
  return line_fix{std::move(replace), std::move(with), std::move(at)};
}

struct notation_case {
  const char* what;
  std::string input;
  std::vector<warning> warnings;
};

const notation_case notation_cases[] = {
    // Names run together: a dependency name that no sub-schema holds, made
    // of the sub-schemas' capitals, shows that sets are written without
    // commas; each set warns once, on its first line, and the "is in no
    // sub-schema" warnings it explains are left out.
    {"sets of capitals",
     "ABC\nCDE\n\nC->DE\nAB->C\nC->DE\n",
     {{1, "'ABC' is one name; did you mean A,B,C?", fix("ABC", "A,B,C")},
      {2, "'CDE' is one name; did you mean C,D,E?", fix("CDE", "C,D,E")},
      {4, "'DE' is one name; did you mean D,E?", fix("DE", "D,E", {3})},
      {5, "'AB' is one name; did you mean A,B?", fix("AB", "A,B")}}},
    {"sub-schemas run together, dependencies with commas",
     "ABC\nCDE\n\nC->D,E\nA,B->C\n",
     {{1, "'ABC' is one name; did you mean A,B,C?", fix("ABC", "A,B,C")},
      {2, "'CDE' is one name; did you mean C,D,E?", fix("CDE", "C,D,E")}}},
    {"a name that no set explains still warns",
     "ABC\nCDE\n\nC->DE\nZ->A\n",
     {{1, "'ABC' is one name; did you mean A,B,C?", fix("ABC", "A,B,C")},
      {2, "'CDE' is one name; did you mean C,D,E?", fix("CDE", "C,D,E")},
      {4, "'DE' is one name; did you mean D,E?", fix("DE", "D,E", {3})},
      {5, "'Z' is in no sub-schema"}}},
    {"each character a name of the file",
     "ABC\nA,B,C\n",
     {{1, "'ABC' is one name; did you mean A,B,C?", fix("ABC", "A,B,C")}}},
    {"a left side run together beside single letters",
     "A,B,C\nC,D\n\nAB->D\n",
     {{4, "'AB' is one name; did you mean A,B?", fix("AB", "A,B")}}},
    {"in lower case too, beside its letters",
     "a,b\nb,c\n\nab->c\n",
     {{4, "'ab' is one name; did you mean a,b?", fix("ab", "a,b")}}},
    {"characters are code points, control bytes escaped",
     "\xc3\x89,B,\x01\n\n\xc3\x89"
     "B->B\nB\x01->B\n",
     {{3,
       "'\xc3\x89"
       "B' is one name; did you mean \xc3\x89,B?",
       fix("\xc3\x89"
           "B",
           "\xc3\x89,B")},
      {4, "'B\\x01' is one name; did you mean B,\\x01?", fix("B\x01", "B,\x01")}}},
    {"after the line's other warnings",
     "A,B\nB,C\n\nAB->C,\n",
     {{4, "empty name in this dependency (a stray comma?)"},
      {4, "'AB' is one name; did you mean A,B?", fix("AB", "A,B")}}},

    // Schemas of words stay silent, also beside a typo.
    {"words", "name,dept\ndept,title\n\ndept->title\n", {}},
    {"a mistyped word beside words",
     "name,dept,title\nname,dept\n\ndate->name\n",
     {{4, "'date' is in no sub-schema"}}},
    {"snake_case", "order_id,customer_id\norder_id,item_id\n\norder_id->customer_id\n", {}},
    {"CamelCase", "OrderId,CustomerId\nOrderId,ItemId\n\nOrderId->CustomerId\n", {}},
    {"numbered names beside a letter", "A,A1,A2\nA2,A3\n\nA1->A4\n", {{4, "'A4' is in no sub-schema"}}},
    {"short words in capitals", "ID,NAME\nID,DEPT\n\nID->NAME\n", {}},
    {"a short word beside letters", "ID,A\nA,B\n\nID->B\n", {}},
    {"a word in capitals rules out sets",
     "NAME,TITLE\nNAME,DEPT\n\nDPT->NAME\n",
     {{4, "'DPT' is in no sub-schema"}}},
    {"sets of capitals without a sign", "ABC\nCDE\n", {}},

    // A sub-schema with its relation's name: one warning for the line.
    {"relation name and parentheses",
     "R1(A,B,C)\nR2(C,D)\n\nC->D\nA->Z\n",
     {{1, "'R1(A' holds '('; did you mean A,B,C?", fix("R1(A,B,C)", "A,B,C")},
      {2, "'R2(C' holds '('; did you mean C,D?", fix("R2(C,D)", "C,D")},
      {5, "'Z' is in no sub-schema"}}},
    {"parentheses around sets of capitals",
     "R1(ABC)\nR2(CDE)\n\nC->DE\n",
     {{1, "'R1(ABC)' holds '('; did you mean A,B,C?", fix("R1(ABC)", "A,B,C")},
      {2, "'R2(CDE)' holds '('; did you mean C,D,E?", fix("R2(CDE)", "C,D,E")},
      {4, "'DE' is one name; did you mean D,E?", fix("DE", "D,E", {3})}}},
    // Former bug: the suggestion kept the blank, and typing it drew the
    // untrimmed-name warning.
    {"parentheses beside an untrimmed name",
     "R(A, B)\n",
     {{1, "name ' B)' begins with a blank; names are not trimmed"},
      {1, "'R(A' holds '('; did you mean A,B?", fix("R(A, B)", "A,B")}}},
    {"a blank at an end of the relation's name is the untrimmed warning's",
     "R1(A ,B)\n",
     {{1, "name 'R1(A ' ends with a blank; names are not trimmed"}}},
    {"parentheses that close nothing or hold nothing", "R1(A,B\nA,B)\n()\nf(\xc3,x\n", {}},

    // Blanks between names: the pieces are single characters or names.
    {"blanks between letters",
     "A B\nB  C\n\nA->C\n",
     {{1, "'A B' is one name; did you mean A,B?", fix("A B", "A,B")},
      {2, "'B  C' is one name; did you mean B,C?", fix("B  C", "B,C")}}},
    {"a blank between names of the file",
     "name dept,title\nname,dept\n",
     {{1, "'name dept' is one name; did you mean name,dept?", fix("name dept", "name,dept")}}},
    {"a blank in a dependency",
     "A,B\nB,C\n\nA B->C\n",
     {{4, "'A B' is one name; did you mean A,B?", fix("A B", "A,B")}}},
    {"a blank inside a name of words", "order id,B\n\norder id->B\n", {}},
    {"a blank at an end is the untrimmed warning's",
     "A, B C\n",
     {{1, "name ' B C' begins with a blank; names are not trimmed"}}},

    // Former bugs: a 100 MB set of capitals warned with 300 MB, the name
    // whole and then each of its letters. Past 64 bytes a name shows its
    // first 48 and its length, and a suggestion lists 64 names and how
    // many it means.
    {"a run of 64 letters is suggested whole",
     std::string(64, 'A') + "\n\nA->B\n",
     {{1, "'" + std::string(64, 'A') + "' is one name; did you mean " + letters(64, 'A') + "?",
       fix(std::string(64, 'A'), letters(64, 'A'))},
      {3, "'B' is in no sub-schema"}}},
    {"a longer run is shortened and so is its suggestion",
     std::string(100, 'A') + "\n\nA->B\n",
     {{1, "'" + std::string(48, 'A') + "...' (100 bytes) is one name; did you mean " + letters(64, 'A') +
              ",... (100 names)?"},
      {3, "'B' is in no sub-schema"}}},
    {"long names between blanks are each shortened",
     std::string(70, 'X') + " Y\n" + std::string(70, 'X') + ",Y\n",
     {{1, "'" + std::string(48, 'X') + "...' (72 bytes) is one name; did you mean " + std::string(48, 'X') +
              "... (70 bytes),Y?"}}},
    {"a long relation name",
     std::string(70, 'R') + "(A,B,C)\n",
     {{1, "'" + std::string(48, 'R') + "...' (72 bytes) holds '('; did you mean A,B,C?",
       fix(std::string(70, 'R') + "(A,B,C)", "A,B,C")}}},
    {"a parenthesized line of more than 64 names",
     "R(" + letters(70, 'A') + ")\n",
     {{1, "'R(A' holds '('; did you mean " + letters(64, 'A') + ",... (70 names)?"}}},
};

TEST(NotationWarnings, Cases) {
  for (const notation_case& c : notation_cases) {
    matrix m;
    EXPECT_EQ(read_decomposition(c.input, m), c.warnings) << c.what;
  }
}

// The warnings only describe: the model is what the format says.
TEST(NotationWarnings, ChangeNothingThatIsRead) {
  matrix m;
  read_decomposition("ABC\nCDE\n\nC->DE\n", m);
  EXPECT_EQ(m.get_halmazok(), (std::vector<name_list>{{"ABC"}, {"CDE"}}));
  EXPECT_EQ(m.get_attr(), (name_list{"ABC", "CDE"}));
  EXPECT_EQ(m.get_fugg(), (std::map<name_list, name_list>{{{"C"}, {"DE"}}}));
}

}  // namespace

}  // namespace lossless
