// Names run together, as books print them: ABC for the letters A, B and C
// in an exercise written in capital letters.
//
// Invariant: a letter is a view into the name it was found in, and a name
// is made of letters only when it is a run of capitals, each with the
// digits and primes after it, none twice (A1A2B'); every other name is
// made of none, and is never split.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace lossless::textbook {

// The most letters a name is made of; no book prints a name of more.
inline constexpr size_t max_letters = 32;

inline bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

// What may follow a letter within it: A1, B'.
inline bool is_letter_mark(char c) { return (c >= '0' && c <= '9') || c == '\''; }

// The letters of a name that is not one letter, as for_each_letter.
template <typename Visit>
size_t for_each_of_several_letters(std::string_view name, Visit visit) {
  std::array<std::string_view, max_letters> found;
  size_t count = 0;
  for (size_t i = 0; i < name.size();) {
    if (!is_capital(name[i]) || count == max_letters) return 0;
    size_t end = i + 1;
    while (end < name.size() && is_letter_mark(name[end])) ++end;
    const std::string_view letter = name.substr(i, end - i);
    if (std::find(found.begin(), found.begin() + count, letter) != found.begin() + count) return 0;
    found[count++] = letter;
    i = end;
  }
  for (size_t k = 0; k < count; ++k) visit(found[k]);
  return count;
}

// Visits the letters of name, in order, when it is made of letters.
// Answers how many letters name has, and 0 for any other name. No
// allocation: every name of a large input passes here, and a name of one
// letter, as most of an exercise in letters is, is known without the
// table of letters found.
template <typename Visit>
size_t for_each_letter(std::string_view name, Visit visit) {
  if (name.empty() || !is_capital(name[0])) return 0;
  if (std::all_of(name.begin() + 1, name.end(), is_letter_mark)) {
    visit(name);
    return 1;
  }
  return for_each_of_several_letters(name, visit);
}

inline size_t letter_count(std::string_view name) {
  return for_each_letter(name, [](std::string_view) {});
}

// What the names of an exercise are made of.
struct lettering {
  // Written in single letters: every name is made of letters, and a name
  // of one letter stands somewhere, or a dependency's name that no
  // sub-schema holds has letters that all stand in sub-schemas' names (AB
  // beside R(ABCDE)). Without such a sign, names in capitals (NAME, DEPT)
  // stay whole.
  bool in_letters = false;
  bool run_together = false;  // a name is several letters: AB
};

// The letter counts of the names of an exercise, kept up name by name as
// they are read, so that the exercise's text is read again only where
// they leave its lettering in doubt.
class letter_counts {
 public:
  // Answers whether name is made of letters, once every name so far was.
  bool add(std::string_view name) {
    if (!made_of_letters_) return false;
    const size_t count = letter_count(name);
    made_of_letters_ = count > 0;
    one_letter_ = one_letter_ || count == 1;
    several_ = several_ || count > 1;
    return made_of_letters_;
  }

  // The lettering of the exercise whose names were added, and whose
  // sections (textbook_written.h) are rows and dependencies.
  lettering of(std::string_view rows, std::string_view dependencies) const;

 private:
  bool made_of_letters_ = true, one_letter_ = false, several_ = false;
};

// The section with each set that holds a name of several letters made of
// its letters, each once, in the order they first stand.
std::string split_into_letters(std::string_view section);

}  // namespace lossless::textbook
