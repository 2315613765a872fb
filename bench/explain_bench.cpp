// How long whole explanations take at the largest size they are promised
// for: 1,000 rows by 1,000 columns, in every format. Prints one line per
// workload and format with the time and the output's size.
//
//   lossless_explain_bench [--quick]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "explain.h"
#include "workloads.h"

namespace {

std::string name(int32_t i) { return "a" + std::to_string(i); }

// One name in every row, and it determines every other: every column
// merges completely, about a million steps.
std::string star_input(int32_t rows, int32_t columns) {
  std::string text;
  for (int32_t r = 0; r < rows; ++r) text += "k," + name(r % (columns - 1)) + "\n";
  text += "\nk->";
  for (int32_t c = 0; c < columns - 1; ++c) text += (c ? "," : "") + name(c);
  return text + "\n";
}

// Rows of half the attributes each, and dependencies of two names on the
// left and three on the right.
std::string dense_input(int32_t rows, int32_t columns, int32_t dependencies, uint64_t seed) {
  rng r(seed);
  auto names = [&](int32_t count) {
    std::string text;
    for (int32_t k = 0; k < count; ++k) text += (k ? "," : "") + name(r.below(columns));
    return text;
  };
  std::string text;
  for (int32_t i = 0; i < rows; ++i) text += names(columns / 2) + "," + name(i % columns) + "\n";
  text += "\n";
  for (int32_t d = 0; d < dependencies; ++d) text += names(2) + "->" + names(3) + "\n";
  return text;
}

struct workload {
  std::string name;
  std::function<std::string()> make;
};

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time, which other work on a shared machine does not inflate.
double cpu_seconds_since(std::clock_t start) {
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  const int32_t n = quick ? 100 : 1000;
  const std::vector<workload> workloads = {
      {"star (n^2 steps)", [&] { return star_input(n, n); }},
      {"dense, n deps", [&] { return dense_input(n, n, n, 1); }},
      {"random, 3n deps", [&] { return random_input(n, n, 3 * n, 2); }},
      {"random, 8n deps", [&] { return random_input(n, n, 8 * n, 3); }},
      {"sparse, 3n deps", [&] { return sparse_input(n, n, 3 * n, 4); }},
      {"chain (a pass per row)", [&] { return chain_input(n - 1); }},
  };
  const std::pair<const char*, explain_format> formats[] = {{"json", explain_format::json},
                                                            {"text", explain_format::text},
                                                            {"markdown", explain_format::markdown},
                                                            {"latex", explain_format::latex}};
  std::printf("%d rows by %d columns\n%-26s %-9s %8s %8s %12s\n", n, n, "workload", "format", "cpu s",
              "wall s", "bytes");
  for (const workload& w : workloads) {
    const std::string input = w.make();
    for (const auto& [format_name, format] : formats) {
      const auto start = std::chrono::steady_clock::now();
      const std::clock_t cpu_start = std::clock();
      const explain_result result = explain(input);
      const std::string out = result.error.empty() ? format_explanation(result.value, format) : result.error;
      std::printf("%-26s %-9s %8.2f %8.2f %12zu%s\n", w.name.c_str(), format_name,
                  cpu_seconds_since(cpu_start), seconds_since(start), out.size(),
                  result.error.empty() ? "" : "  (refused)");
      std::fflush(stdout);
    }
  }
}
