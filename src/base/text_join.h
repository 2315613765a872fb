// Parts of a sentence joined as people list them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lossless {

// The parts joined by `between`, the last two by `last`: "A, B and C".
inline std::string joined(const std::vector<std::string>& parts, std::string_view between,
                          std::string_view last) {
  std::string text;
  for (size_t k = 0; k < parts.size(); ++k)
    text += (k ? k + 1 == parts.size() ? std::string(last) : std::string(between) : "") + parts[k];
  return text;
}

// "x", "x and y", "x, y and z".
inline std::string and_list(const std::vector<std::string>& parts) { return joined(parts, ", ", " and "); }

}  // namespace lossless
