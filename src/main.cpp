// lossless INPUT OUTPUT: writes a copy of INPUT, an empty line and the
// verdict of the lossless-join test to OUTPUT.
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

#include "files.h"
#include "memory_limit.h"
#include "run.h"

namespace {

int fail(const char* name, const std::string& reason) {
  std::fprintf(stderr, "lossless: %s: %s\n", name, reason.c_str());
  return 1;
}

int run(const char* input, const char* output) {
  read_result in = read_file(input);
  if (!in.error.empty()) return fail(input, in.error);

  lossless_run result = run_lossless(std::move(in.bytes));
  for (const warning& w : result.warnings)
    std::fprintf(stderr, "lossless: %s:%lld: warning: %s\n", input, static_cast<long long>(w.line),
                 w.text.c_str());

  // The output is opened only now, so that an output naming the input, or
  // a run that fails, never destroys the input or an earlier result.
  std::string error = write_file(output, result.output);
  if (!error.empty()) return fail(output, error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  limit_memory_to_physical();
  if (argc < 3) {
    std::fputs("usage: lossless INPUT OUTPUT\n", stderr);
    return 2;
  }
  try {
    return run(argv[1], argv[2]);
  } catch (const std::bad_alloc&) {
    std::fputs("lossless: out of memory\n", stderr);
    return 1;
  } catch (const std::length_error&) {
    // More rows, names or cells than the test counts; reading such a file
    // took gigabytes.
    std::fprintf(stderr, "lossless: %s: too large to test\n", argv[1]);
    return 1;
  }
}
