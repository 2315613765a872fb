// Compressed lists written as text, for the unit tests of the engine's
// pieces that take them: "0,1;1,2" is two lists, split by ';', items by
// ','; an empty list is an empty stretch between separators.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compressed_lists.h"

namespace lossless {

struct list_text {
  std::vector<int32_t> begin{0}, items;
  explicit list_text(const std::string& text) {
    std::string item;
    auto flush_item = [&] {
      if (!item.empty()) items.push_back(std::stoi(item));
      item.clear();
    };
    for (char ch : text + ";") {
      if (ch == ',') {
        flush_item();
      } else if (ch == ';') {
        flush_item();
        begin.push_back(static_cast<int32_t>(items.size()));
      } else {
        item += ch;
      }
    }
  }
  compressed_lists view() const { return {begin, items}; }
};

// For each target 0 to targets - 1, the lists that hold it.
inline list_text transposed(const list_text& l, int32_t targets) {
  std::string text;
  for (int32_t t = 0; t < targets; ++t) {
    if (t) text += ';';
    bool first = true;
    for (int32_t i = 0; i + 1 < static_cast<int32_t>(l.begin.size()); ++i)
      for (int32_t k = l.begin[i]; k < l.begin[i + 1]; ++k)
        if (l.items[k] == t) {
          text += (first ? "" : ",") + std::to_string(i);
          first = false;
        }
  }
  return list_text(text);
}

}  // namespace lossless
