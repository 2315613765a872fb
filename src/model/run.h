// What `lossless` makes of an input's bytes, apart from the files: the
// command, the explanation tool and the web page all call this, so the
// output bytes can never differ between them.
#pragma once

#include <string>
#include <vector>

#include "reader.h"

namespace lossless {

struct lossless_run {
  std::string output;  // the copy of the input's lines, an empty line, the verdict
  std::vector<warning> warnings;
  size_t verdict_bytes = 0;  // the verdict's, at the output's end, after the empty line
};

// Throws std::bad_alloc when memory runs out and std::length_error when the
// input holds more rows, names or cells than the test counts.
lossless_run run_lossless(std::string input);

}  // namespace lossless
