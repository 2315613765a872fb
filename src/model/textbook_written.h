// The sets of an exercise as the input format writes them, one text per
// section: a sub-schema a line of its names joined by ',', a dependency a
// line LEFT->RIGHT. The textbook reading writes each set so as it reads
// it, and its input text is the two sections joined.
//
// Invariant: no name holds ',', a line feed or "->" (a comma and an arrow
// are signs, a line ends at a line feed, and names joined in one stand
// with blanks between them), so each line of a section reads back into
// the names written there.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lossless::textbook {

inline void append_set(std::string& text, std::span<const std::string_view> names) {
  for (size_t k = 0; k < names.size(); ++k) {
    if (k > 0) text += ',';
    text += names[k];
  }
}

// Visits each line of a section, without its line feed.
template <typename Visit>
void for_each_line(std::string_view section, Visit visit) {
  while (!section.empty()) {
    const size_t end = section.find('\n');
    visit(section.substr(0, end));
    section.remove_prefix(end == std::string_view::npos ? section.size() : end + 1);
  }
}

// Visits each name of a set.
template <typename Visit>
void for_each_name(std::string_view set, Visit visit) {
  for (;;) {
    const size_t comma = set.find(',');
    visit(set.substr(0, comma));
    if (comma == std::string_view::npos) return;
    set.remove_prefix(comma + 1);
  }
}

struct written_sides {
  std::string_view left, right;
};

// The sides of a line of the dependencies' section.
inline written_sides sides_of(std::string_view line) {
  const size_t arrow = line.find("->");
  return {line.substr(0, arrow), line.substr(arrow + 2)};
}

// Visits each set of a section: a sub-schema's line, or each side of a
// dependency's.
template <typename Visit>
void for_each_set(std::string_view section, Visit visit) {
  for_each_line(section, [&](std::string_view line) {
    if (line.find("->") == std::string_view::npos) return visit(line);
    const written_sides sides = sides_of(line);
    visit(sides.left);
    visit(sides.right);
  });
}

}  // namespace lossless::textbook
