// libFuzzer target: the bytes are an input file's content. Aborts when the
// engine and the reference chase disagree, when the stream reader and the
// byte reader load different models, when the output is not exactly the
// copy of the lines, an empty line and the verdict, or when a warning's fix
// does not stand where it says or, applied, leaves its warning on its line.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_entry.h"
#include "line_fixes.h"
#include "matrix.h"
#include "reader.h"
#include "reference_chase.h"

using namespace lossless;

namespace {

// An independent statement of the line rule: split at line feeds, drop a
// carriage return that stands right before one.
std::string expected_copy(const std::string& input) {
  std::string copy;
  size_t start = 0;
  while (start < input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) {
      copy += input.substr(start) + "\n";
      break;
    }
    std::string line = input.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    copy += line + "\n";
    start = end + 1;
  }
  return copy;
}

// Makes each warning's fix in a copy of the input and reads that copy
// again.
void check_fixes(const std::string& input, const std::vector<warning>& warnings) {
  for (const warning& w : warnings) {
    if (!w.fix) continue;
    const std::optional<std::string> fixed = with_fix(input, w);
    if (!fixed) std::abort();
    matrix again;
    for (const warning& v : read_decomposition(*fixed, again))
      if (v.line == w.line && v.text == w.text) std::abort();
  }
}

bool same_model(const matrix& a, const matrix& b) {
  return a.get_attr() == b.get_attr() && a.get_halmazok() == b.get_halmazok() && a.get_fugg() == b.get_fugg();
}

// Aborts when the input breaks what the tool promises.
void check_input(const std::string& input) {
  matrix m;
  check_fixes(input, read_decomposition(input, m));
  matrix from_stream;
  std::istringstream stream(input);
  stream >> from_stream;
  if (!same_model(m, from_stream)) std::abort();

  const std::string verdict = m.kapcsolas();
  if (verdict != lossless_verdict && verdict != lossy_verdict) std::abort();
  const double rows = static_cast<double>(m.get_halmazok().size());
  if (rows * rows * static_cast<double>(m.get_fugg().size() + 1) < 2e6) {
    if (reference_tableau(m).kapcsolas() != verdict) std::abort();
  }

  std::string output = input;
  make_line_copy(output);
  output += '\n';
  output += verdict;
  if (output != expected_copy(input) + "\n" + verdict) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_input(data, size, check_input);
}
