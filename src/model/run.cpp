#include "run.h"

#include "matrix.h"

namespace lossless {

lossless_run run_lossless(std::string input) {
  lossless_run run;
  matrix m;
  run.warnings = read_decomposition(input, m);
  // The input's buffer becomes the output, so a large input is held once.
  run.output = std::move(input);
  make_line_copy(run.output);
  run.output += '\n';
  const std::string verdict = m.kapcsolas();
  run.verdict_bytes = verdict.size();
  run.output += verdict;
  return run;
}

}  // namespace lossless
