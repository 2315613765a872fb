#include "blanks.h"

#include <stdexcept>

namespace lossless {

namespace {

[[noreturn]] void catalog_fault(std::string_view what, std::string_view pattern) {
  throw std::logic_error(std::string(what) + " in \"" + std::string(pattern) + "\"");
}

}  // namespace

std::string fill(std::string_view pattern, std::initializer_list<blank> blanks) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '}') catalog_fault("a lone '}'", pattern);
    if (c != '{') {
      out += c;
      continue;
    }
    const size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos) catalog_fault("a lone '{'", pattern);
    const std::string_view name = pattern.substr(i + 1, close - i - 1);
    const blank* found = nullptr;
    for (const blank& b : blanks)
      if (b.name == name) found = &b;
    if (!found) catalog_fault("the blank {" + std::string(name) + "} not given", pattern);
    out += found->text;
    i = close;
  }
  return out;
}

}  // namespace lossless
