// A sentence of a catalog with named blanks, "{rows} agree on {left}",
// filled by name, so that a translation may order them as its language
// does. "{{" and "}}" stand for a brace.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace lossless {

struct blank {
  std::string_view name;
  std::string_view text;
};

// Throws std::logic_error, naming the blank and the pattern, when the
// pattern names a blank not given or holds a lone brace: a fault of the
// catalog, which the tests of its sentences meet. A blank given and not
// named is allowed, as a language may leave it out.
std::string fill(std::string_view pattern, std::initializer_list<blank> blanks);

}  // namespace lossless
