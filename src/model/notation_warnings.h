// Warnings for textbook notation, which the format reads name by name as
// written: sets without commas (ABC, AB->C), a sub-schema with its relation's
// name and parentheses (R1(A,B,C)), blanks between names (A B). Each warning
// ends in "did you mean X?", X being the names as the format writes them.
//
// The rules:
// - Parentheses: a sub-schema line whose first name holds '(' (and has no
//   blank at either end) and whose last name ends in ')' gets one warning,
//   about its first name; its names get none of their own.
// - Inner blank: a name with a blank or tab inside (none at either end,
//   which the untrimmed-name warning names) whose blank-separated pieces are
//   each one character or a name of the file.
// - Run together, either of two signs:
//   - a name of several characters each of which is a name of the file
//     (ABC beside A,B,C), characters being UTF-8 code points;
//   - the file is written in capitals: every name of several characters,
//     blanks and parenthesized lines aside, is a set of capital letters
//     (A to Z, none twice), and some dependency name that no sub-schema
//     holds is such a set or one capital whose letters all stand in
//     sub-schema names (C or DE beside ABC, CDE). Then every such set
//     of several letters warns. A single name of another kind (a word in
//     lower case, snake_case, A1, a repeated letter) rules this out, so
//     schemas of words stay silent.
//
// A warning whose suggestion is shown whole has a fix (input_warnings.h):
// the name it is about becomes the names meant, or, for parentheses, the
// whole line does.
//
// Names in the warnings are shown as message_name.h shows them, and a
// suggestion lists at most max_suggested_names names, then how many it
// means in all: "'AAAA...' (104,857,600 bytes) is one name; did you mean
// A,A,...,A,... (104,857,600 names)?". A name of up to
// max_message_name_bytes has no more characters than that, so its
// suggestion is whole.
//
// Invariant: each distinct name warns at most once, on the first line that
// holds it; the warnings come in line order. Deciding takes one pass over
// the distinct names and a few over the rare ones that warn: no name is
// compared with another one by one.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "input_warnings.h"
#include "message_name.h"
#include "names.h"

namespace lossless {

inline constexpr int64_t max_suggested_names = max_message_name_bytes;

class notation_warnings {
 public:
  // After each line the reader reads, every line counted, with how many
  // distinct names the model holds by then: a name's id then tells its
  // first line.
  void line_read(int32_t names_so_far) { names_after_line_.push_back(names_so_far); }

  // A sub-schema line, after its names are in the table.
  void subschema(int64_t line_number, const std::vector<std::string_view>& names, const name_table& table);

  // After the whole input: the warnings in line order. subschema_names:
  // the names with lower ids are those the sub-schemas hold.
  std::vector<warning> decide(const name_table& names, name_id subschema_names);

  // After decide, with the same table: whether one of its warnings says why
  // no sub-schema holds the name (a piece of what was meant, or a name that
  // warned itself).
  bool explains(const name_table& names, name_id id) const;

 private:
  void mean(std::string_view piece);

  struct parenthesized {
    int64_t line;
    std::string first_name;
    std::vector<std::string> inner;  // the line's names less the relation's name and parentheses
    std::string text;                // the line itself, which a fix replaces whole; "" when none can
  };

  std::vector<int32_t> names_after_line_;
  std::vector<parenthesized> parenthesized_;
  std::unordered_set<name_id> covered_;  // the names of parenthesized lines
  std::vector<bool> warned_;             // by id; empty while none warned
  // What the warnings meant: the one-byte names as bits, since a file of
  // sets repeats its few letters millions of times, and the other names as
  // views into the table's names and parenthesized_'s strings.
  std::bitset<256> meant_bytes_;
  std::unordered_set<std::string_view> meant_;
};

}  // namespace lossless
