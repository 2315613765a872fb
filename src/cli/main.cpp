// lossless INPUT OUTPUT: writes a copy of INPUT, an empty line and the
// verdict of the lossless-join test to OUTPUT.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "files.h"
#include "memory_limit.h"
#include "run.h"
#include "textbook_reading.h"

using namespace lossless;

namespace {

// Shown on a terminal, so the verdicts are spelled in UTF-8 here.
const char help_text[] =
    "usage: lossless INPUT OUTPUT\n"
    "\n"
    "Tests whether a decomposition has the lossless-join property and writes\n"
    "a copy of INPUT, an empty line and the verdict to OUTPUT.\n"
    "\n"
    "INPUT: one sub-schema per line as comma-separated names (A,B,C), an empty\n"
    "line, then one functional dependency per line (A,B->C). Names are taken\n"
    "byte for byte; lines after the next empty line are copied, not read.\n"
    "\n"
    "The verdict is \"vesztes\xc3\xa9gmentes\" (lossless) or \"nem vesztes\xc3\xa9gmentes\",\n"
    "written in ISO 8859-1.\n"
    "\n"
    "Exit status: 0 when OUTPUT was written (warnings may appear on standard\n"
    "error); 1 when INPUT cannot be read, OUTPUT cannot be written, memory\n"
    "runs out or the input is too large to test; 2 on a usage error.\n";

int fail(const char* name, const std::string& reason) {
  std::fprintf(stderr, "lossless: %s: %s\n", name, reason.c_str());
  return 1;
}

// Standard output may be a closed pipe or a full disk.
int print(const char* text) {
  if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0)
    return fail("standard output", std::strerror(errno));
  return 0;
}

// A third name is most often a shell wildcard that matched more files than
// meant, and then the second was overwritten as the output.
void warn_ignored_arguments(int argc, char** argv) {
  std::string ignored;
  for (int i = 3; i < argc; ++i) ignored += std::string(ignored.empty() ? "" : " ") + "'" + argv[i] + "'";
  std::fprintf(stderr, "lossless: warning: arguments after OUTPUT are ignored: %s\n", ignored.c_str());
}

// Warnings on an exercise copied from a book most often mean textbook
// notation, which lossless-explain reads; the verdict stays the format's.
void point_to_canonical_form(const char* input, const lossless_run& result) {
  const size_t copied = result.output.size() - result.verdict_bytes - 1;
  if (!read_textbook(std::string_view(result.output).substr(0, copied)).clean()) return;
  std::fprintf(stderr,
               "lossless: %s: read as textbook notation, it reads without a warning; "
               "'lossless-explain --canonical %s' writes it in the input format\n",
               input, input);
}

int run(const char* input, const char* output) {
  read_result in = read_file(input);
  if (!in.error.empty()) return fail(input, in.error);

  lossless_run result = run_lossless(std::move(in.bytes));
  for (const warning& w : result.warnings)
    std::fprintf(stderr, "lossless: %s:%lld: warning: %s\n", input, static_cast<long long>(w.line),
                 w.text.c_str());
  if (!result.warnings.empty()) point_to_canonical_form(input, result);

  // The output is opened only now, so that an output naming the input, or
  // a run that fails, never destroys the input or an earlier result.
  std::string error = write_file(output, result.output);
  if (!error.empty()) return fail(output, error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  limit_memory_to_physical();
  // A file-size limit then shows as a write error instead of killing the
  // run half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
    return print(help_text);
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) return print("lossless " LOSSLESS_VERSION "\n");
  if (argc < 3) {
    std::fputs("usage: lossless INPUT OUTPUT\n", stderr);
    return 2;
  }
  if (argc > 3) warn_ignored_arguments(argc, argv);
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
