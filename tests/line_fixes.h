// A warning's fix applied as the page applies it, for the tests and the
// fuzzers that hold each fix to its promise.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "input_warnings.h"

namespace lossless {

// input with w's fix made on w's line (a line as the reader takes it:
// without its line feed and the carriage return before one); nullopt when
// w has no fix, or its replace does not stand at each of its places in
// order.
inline std::optional<std::string> with_fix(std::string_view input, const warning& w) {
  if (!w.fix || w.fix->at.empty()) return std::nullopt;
  size_t start = 0;
  for (int64_t n = 1; n < w.line; ++n) {
    start = input.find('\n', start);
    if (start == std::string_view::npos) return std::nullopt;
    ++start;
  }
  size_t end = std::min(input.find('\n', start), input.size());
  if (end < input.size() && end > start && input[end - 1] == '\r') --end;
  const std::string_view line = input.substr(start, end - start);
  std::string fixed(input.substr(0, start));
  size_t from = 0;
  for (int64_t at : w.fix->at) {
    const size_t place = static_cast<size_t>(at);
    if (at < 0 || place < from || line.substr(place, w.fix->replace.size()) != w.fix->replace)
      return std::nullopt;
    fixed.append(line.substr(from, place - from)).append(w.fix->with);
    from = place + w.fix->replace.size();
  }
  return fixed.append(line.substr(from)).append(input.substr(end));
}

}  // namespace lossless
