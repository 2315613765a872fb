#include "textbook_letters.h"

#include <unordered_set>

namespace lossless::textbook {

bool written_in_letters(const std::vector<schema>& schemas, const std::vector<dependency>& dependencies,
                        const name_store& names) {
  bool one_letter = false;
  auto made_of_letters = [&](name_range r) {
    for (std::string_view name : names[r]) {
      const size_t count = letter_count(name);
      if (count == 0) return false;
      one_letter = one_letter || count == 1;
    }
    return true;
  };
  for (const schema& s : schemas)
    if (!made_of_letters(s.names)) return false;
  for (const dependency& d : dependencies)
    if (!made_of_letters(d.left) || !made_of_letters(d.right)) return false;
  if (one_letter) return true;
  std::unordered_set<std::string_view> schema_names, schema_letters;
  for (const schema& s : schemas)
    for (std::string_view name : names[s.names]) {
      schema_names.insert(name);
      for_each_letter(name, [&](std::string_view l) { schema_letters.insert(l); });
    }
  for (const dependency& d : dependencies)
    for (name_range side : {d.left, d.right})
      for (std::string_view name : names[side]) {
        if (schema_names.contains(name)) continue;
        bool held = true;
        for_each_letter(name, [&](std::string_view l) { held = held && schema_letters.contains(l); });
        if (held) return true;
      }
  return false;
}

void split_into_letters(name_store& names, name_range& r) {
  const std::span<const std::string_view> whole = names[r];
  if (std::all_of(whole.begin(), whole.end(), [](std::string_view n) { return letter_count(n) == 1; }))
    return;
  // The letters go after every name, so r's names are read by index as
  // the store grows.
  const size_t first = names.size();
  std::unordered_set<std::string_view> seen;
  for (size_t i = r.first; i < r.first + r.count; ++i)
    for_each_letter(names.at(i), [&](std::string_view letter) {
      if (seen.insert(letter).second) names.push_back(letter);
    });
  r = names.since(first);
}

}  // namespace lossless::textbook
