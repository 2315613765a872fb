// A claim's value as people write it rather than as the format writes it:
// sets as {A,B}, (A,B), R1(A,B), A B, A, B or, when every name of the
// exercise is one letter (A, A1, B'), run together as AB; ∅ or {} for the
// empty set; sets separated by ';' or by ',' between bracketed or
// run-together sets; dependencies separated by ';' or by ',' when each has
// its own arrow (->, -->, =>, →, ⟶, ⇒); yes and no in English and
// Hungarian; forms as 3NF, 3 NF, 3rd normal form. A comment after a yes,
// no or form is dropped, and a final full stop after any value.
//
// These readings cannot tell a name from a notation by themselves, so each
// is taken only when every name it gives is a name of the exercise; the
// caller decides that with exercise_names.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "answer_lines.h"
#include "names.h"

namespace lossless {

// The exercise's names, each also known by its NFC form when that differs
// and names no other name, so that a name typed composed matches one the
// exercise spells decomposed.
class exercise_names {
 public:
  explicit exercise_names(const std::vector<std::string>& names);
  bool has(std::string_view name) const { return names_.contains(name) || by_nfc_.contains(name); }
  bool has_all(const name_list& names) const;
  // A name has() knows, as the exercise spells it.
  std::string_view spelling(std::string_view name) const;
  // Whether every name is one letter, maybe followed by digits or primes,
  // so that names run together (AB, A1B') split one way only.
  bool one_letter_each() const { return one_letter_each_; }

 private:
  std::unordered_set<std::string_view> names_;  // views into the caller's names
  std::map<std::string, std::string_view, std::less<>> by_nfc_;
  bool one_letter_each_ = true;
};

std::optional<name_list> notation_set(std::string_view text, const exercise_names& names);
std::optional<std::vector<name_list>> notation_sets(std::string_view text, const exercise_names& names);
std::optional<std::vector<answer_dependency>> notation_dependencies(std::string_view text,
                                                                    const exercise_names& names);
// For lossless, also its verdict words: lossless, lossy, veszteségmentes,
// veszteséges.
std::optional<bool> notation_yes_no(std::string_view text, answer_word word);
// "BCNF", "3NF", "2NF" or "1NF".
std::optional<std::string> notation_form(std::string_view text);

}  // namespace lossless
