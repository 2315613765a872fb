// The sub-schemas and dependencies of one logical line of textbook
// notation, read from its tokens: headers R1(A,B), bare sets (A,B) or
// {A,B}, a set of them, and dependencies, several to a line.
//
// Invariant: the names of every set read stand in one name_store, a set's
// names as one range of it, each name a view into the bytes read. Reading
// a set appends to the store and allocates nothing of its own, so a line
// of a million dependencies costs its tokens and its names, not a vector
// per side.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "textbook_tokens.h"

namespace lossless::textbook {

// A problem of one line, as a value: empty when the line was read.
using problem = std::string;

// Where a set's names stand in the store.
struct name_range {
  size_t first = 0;
  size_t count = 0;
};

// The names of every set read. Ranges stay valid as the store grows; the
// names of a set that was not read stay in it, in no range.
class name_store {
 public:
  size_t size() const { return names_.size(); }
  std::string_view at(size_t i) const { return names_[i]; }
  std::span<const std::string_view> operator[](name_range r) const {
    return std::span<const std::string_view>(names_).subspan(r.first, r.count);
  }
  void push_back(std::string_view name) { names_.push_back(name); }
  // The names pushed since the store held first.
  name_range since(size_t first) const { return {first, names_.size() - first}; }
  // Widens the last name to end where text ends: "first name" read as
  // first, then name.
  void widen_last(std::string_view text) {
    const char* begin = names_.back().data();
    names_.back() = std::string_view(begin, static_cast<size_t>(text.data() + text.size() - begin));
  }
  // Makes r the one name whole, which spans r's names.
  void make_whole(name_range& r, std::string_view whole) {
    names_[r.first] = whole;
    r.count = 1;
  }

 private:
  std::vector<std::string_view> names_;
};

struct schema {
  std::string_view name;
  name_range names;
  int64_t line;
  int32_t paragraph;
  bool in_set;  // one of a set of schemas, D = {R1(...), R2(...)}
};

struct dependency {
  name_range left, right;
  int64_t line;
  // Each side as one text, when its names stand on one line with blanks
  // alone between them: "first name -> age" names first name when a
  // sub-schema does.
  std::string_view left_whole, right_whole;
};

// Reads the sets of one logical line, whose lines are lines, into names.
// On a problem, what was read before it stays in out.
class set_reader {
 public:
  set_reader(const line_index& lines, name_store& names) : lines_(lines), names_(names) {}

  // The dependencies of a line with an arrow, in the order written.
  problem read_dependencies(tokens_view t, std::vector<dependency>& out);

  // The sets of a line: headers R1(A,B), bare sets (A,B) or {A,B}, a set
  // of them, or, on a line with no parentheses, one set of all its names.
  // label is what stood before '=' or ':', the name of a single set.
  problem read_schemas(tokens_view t, std::string_view label, int32_t paragraph, bool in_set,
                       std::vector<schema>& out);

 private:
  problem read_names(tokens_view inner, tokens_view whole, bool side, name_range& names);

  const line_index& lines_;
  name_store& names_;
};

}  // namespace lossless::textbook
