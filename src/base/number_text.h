// Counts as people read them in messages and explanations.
#pragma once

#include <cstdint>
#include <string>

namespace lossless {

// 2500000 as "2,500,000".
inline std::string with_thousands(int64_t n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace lossless
