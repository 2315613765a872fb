#include "textbook_letters.h"

#include <unordered_set>

#include "textbook_written.h"

namespace lossless::textbook {

namespace {

// Whether a dependency's name that no sub-schema holds has letters that
// all stand in sub-schemas' names.
bool letters_held(std::string_view rows, std::string_view dependencies) {
  std::unordered_set<std::string_view> schema_names, schema_letters;
  for_each_set(rows, [&](std::string_view set) {
    for_each_name(set, [&](std::string_view name) {
      schema_names.insert(name);
      for_each_letter(name, [&](std::string_view l) { schema_letters.insert(l); });
    });
  });
  bool held_somewhere = false;
  for_each_set(dependencies, [&](std::string_view set) {
    for_each_name(set, [&](std::string_view name) {
      if (held_somewhere || schema_names.contains(name)) return;
      bool held = true;
      for_each_letter(name, [&](std::string_view l) { held = held && schema_letters.contains(l); });
      held_somewhere = held;
    });
  });
  return held_somewhere;
}

void append_letters(std::string& text, std::string_view set) {
  bool single = true;
  for_each_name(set, [&](std::string_view name) { single = single && letter_count(name) == 1; });
  if (single) {
    text += set;
    return;
  }
  std::unordered_set<std::string_view> seen;
  bool first = true;
  for_each_name(set, [&](std::string_view name) {
    for_each_letter(name, [&](std::string_view letter) {
      if (!seen.insert(letter).second) return;
      if (!first) text += ',';
      text += letter;
      first = false;
    });
  });
}

}  // namespace

lettering letter_counts::of(std::string_view rows, std::string_view dependencies) const {
  if (!made_of_letters_) return {};
  return {one_letter_ || letters_held(rows, dependencies), several_};
}

std::string split_into_letters(std::string_view section) {
  std::string text;
  for_each_line(section, [&](std::string_view line) {
    if (line.find("->") == std::string_view::npos) {
      append_letters(text, line);
    } else {
      const written_sides sides = sides_of(line);
      append_letters(text, sides.left);
      text += "->";
      append_letters(text, sides.right);
    }
    text += '\n';
  });
  return text;
}

}  // namespace lossless::textbook
