// The textbook reading against the input format's own, on the same
// exercise in both notations: the textbook reading (which also reads what
// it writes, to check it) is meant to stay within twice the exact one, and
// the exact path pays nothing for it. Each family both ways where it has
// two: letters and words, one dependency a line and all on one line,
// sparse and dense sub-schemas.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "reader.h"
#include "textbook_reading.h"

using namespace lossless;

namespace {

double seconds_of(const std::function<void()>& f) {
  double best = 1e300;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

struct printed_pair {
  std::string exact, textbook;
};

std::string letter_name(int i) {
  // A..Z, then A1..Z1, ...: one letter with digits, which the textbook
  // reading keeps whole.
  std::string name(1, static_cast<char>('A' + i % 26));
  if (i >= 26) name += std::to_string(i / 26);
  return name;
}

std::string word_name(int i) { return "attribute_" + std::to_string(i); }

// rows sub-schemas of width names out of names, then as many dependencies,
// until the exact form reaches bytes.
printed_pair family(size_t bytes, bool letters, bool one_line, int width, int names) {
  std::mt19937 g(7);
  printed_pair p;
  auto name = [&](int i) { return letters ? letter_name(i) : word_name(i); };
  auto set = [&](int first, int count, std::string& exact, std::string& textbook) {
    for (int k = 0; k < count; ++k) {
      const std::string n = name((first + k) % names);
      exact += (k ? "," : "") + n;
      textbook += (k ? ", " : "") + n;
    }
  };
  std::string rows_exact, rows_textbook, deps_exact, deps_textbook;
  int r = 0;
  while (rows_exact.size() < bytes / 2) {
    rows_textbook += "R" + std::to_string(++r) + "(";
    set(static_cast<int>(g() % names), width, rows_exact, rows_textbook);
    rows_exact += "\n";
    rows_textbook += ")\n";
  }
  deps_textbook = one_line ? "F = {" : "";
  for (int d = 0; rows_exact.size() + deps_exact.size() < bytes; ++d) {
    std::string left_textbook, right_textbook;
    set(static_cast<int>(g() % names), 2, deps_exact, left_textbook);
    deps_exact += "->";
    set(static_cast<int>(g() % names), 1, deps_exact, right_textbook);
    deps_exact += "\n";
    deps_textbook +=
        (one_line && d ? "; " : "") + left_textbook + " \u2192 " + right_textbook + (one_line ? "" : "\n");
  }
  if (one_line) deps_textbook += "}\n";
  p.exact = rows_exact + "\n" + deps_exact;
  p.textbook = rows_textbook + "\n" + deps_textbook;
  return p;
}

void measure(const char* name, const printed_pair& p) {
  const double exact = seconds_of([&] {
    matrix m;
    read_decomposition(p.exact, m);
  });
  // What `lossless` pays on the textbook file itself, warnings and all.
  const double same_file = seconds_of([&] {
    matrix m;
    read_decomposition(p.textbook, m);
  });
  bool clean = false;
  const double textbook = seconds_of([&] {
    matrix m;
    clean = read_textbook(p.textbook, &m).clean();
  });
  std::printf("| %-28s | %7.1f | %7.3f | %9.3f | %8.3f | %5.2fx | %5.2fx | %-5s |\n", name,
              p.textbook.size() / 1048576.0, exact, same_file, textbook, textbook / exact,
              textbook / same_file, clean ? "yes" : "NO");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  const size_t bytes = quick ? (2u << 20) : (40u << 20);
  // exact s: the exact form read by the format; same file: the textbook
  // file read by the format (as lossless does, with its warnings);
  // textbook: the textbook reading of it, its check included.
  std::printf("| %-28s | %7s | %7s | %9s | %8s | %6s | %6s | %-5s |\n", "family", "MiB", "exact s",
              "same file", "textbook", "/exact", "/same", "clean");
  std::printf("|%s|---:|---:|---:|---:|---:|---:|---|\n", std::string(30, '-').c_str());
  measure("letters, a dependency a line", family(bytes, true, false, 4, 200));
  measure("letters, F = {...} one line", family(bytes, true, true, 4, 200));
  measure("words, a dependency a line", family(bytes, false, false, 4, 5000));
  measure("words, F = {...} one line", family(bytes, false, true, 4, 5000));
  measure("words, wide sub-schemas", family(bytes, false, false, 400, 5000));
  measure("letters, few wide rows", family(bytes, true, false, 2000, 2000));
  return 0;
}
