// Runs the built tool on generated workloads, each at half its size and at
// its size, and prints for each the input size, wall time, peak memory, the
// growth from the half size, and the time against `cat INPUT > OUTPUT` and
// against the one-pass textbook chase, all measured in this run.
//
//   lossless_bench PATH_TO_LOSSLESS [--quick|--full] [WORKLOAD]
//
// --quick uses small sizes, so that CI can check that the benchmark runs;
// WORKLOAD, a name from the first column, runs that family alone.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "matrix.h"
#include "number_text.h"
#include "reader.h"
#include "reference_chase.h"
#include "workloads.h"

using namespace lossless;

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

namespace {

struct process_cost {
  double seconds;
  long peak_kib;
};

// Runs argv with standard output sent to out_path (when given) and answers
// its wall time and peak resident memory.
process_cost run_process(const std::vector<std::string>& argv, const std::string& out_path = "") {
  auto start = clock_type::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (!out_path.empty()) {
      int fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 1);
      close(fd);
    }
    int null = open("/dev/null", O_WRONLY);  // warnings are not what is measured
    dup2(null, 2);
    close(null);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  double seconds = std::chrono::duration<double>(clock_type::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", argv[0].c_str());
    std::exit(1);
  }
  return {seconds, usage.ru_maxrss};
}

double time_of(const std::function<void()>& f) {
  auto start = clock_type::now();
  f();
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

double best_of(int runs, const std::function<double()>& f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) best = std::min(best, f());
  return best;
}

// A family of inputs, measured at half its size and at its size, so that
// the second row shows how the cost grows when the input doubles.
struct workload {
  std::string name;
  std::function<std::string(int32_t)> generate;  // input for size n
  int32_t size, quick_size;
  bool run_reference;  // the one-pass chase is cubic: only where it finishes
};

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs f in a forked child and answers what it returns, so that nothing it
// allocates stays resident here: a forked child's peak memory counts the
// pages it shares with this process, which would spoil the measurements.
template <typename T>
T in_child(const std::function<T()>& f) {
  int fds[2];
  if (pipe(fds) != 0) std::exit(1);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    T result = f();
    if (write(fds[1], &result, sizeof result) != static_cast<ssize_t>(sizeof result)) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  T result{};
  bool ok = read(fds[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(1);
  return result;
}

struct chase_times {
  double engine_seconds, reference_seconds;
  size_t input_bytes;
  bool lossless;
};

// The chase alone, without reading or writing files, for the engine and,
// where it finishes, for the one-pass textbook test.
chase_times time_chases(const fs::path& in, bool run_reference) {
  const std::string input = read_all(in);
  matrix m;
  read_decomposition(input, m);
  chase_times t{0, 0, input.size(), false};
  auto chase = [&] { return time_of([&] { t.lossless = m.kapcsolas() == lossless_verdict; }); };
  t.engine_seconds = chase();
  if (t.engine_seconds < 1) t.engine_seconds = std::min(t.engine_seconds, best_of(2, chase));
  if (run_reference) {
    reference_tableau one_pass(m);
    one_pass.limit_passes(1);
    t.reference_seconds = time_of([&] { one_pass.kapcsolas(); });
  }
  return t;
}

struct row_cost {
  double seconds;
  long peak_kib;
};

// The whole command, best of 3 (one run when it takes seconds).
row_cost tool_cost(const std::string& tool, const fs::path& in, const fs::path& out) {
  row_cost best{1e300, 0};
  for (int i = 0; i < 3; ++i) {
    process_cost c = run_process({tool, in.string(), out.string()});
    best.seconds = std::min(best.seconds, c.seconds);
    best.peak_kib = std::max(best.peak_kib, c.peak_kib);
    if (c.seconds > 1) break;
  }
  return best;
}

// Answers the tool's time, for the next row's ratio.
double measure(const std::string& tool, const workload& w, int32_t n, double half_seconds,
               const fs::path& dir) {
  fs::path in = dir / "input.txt", out = dir / "output.txt";
  in_child<int>([&] {
    std::ofstream(in, std::ios::binary) << w.generate(n);
    return 0;
  });
  const row_cost cost = tool_cost(tool, in, out);
  double cat_seconds = best_of(3, [&] {
    return run_process({"/bin/cat", in.string()}, out.string()).seconds;
  });
  chase_times t = in_child<chase_times>([&] { return time_chases(in, w.run_reference); });

  char reference[32] = "-", doubled[32] = "-";
  if (w.run_reference)
    std::snprintf(reference, sizeof reference, "%.0fx", t.reference_seconds / cost.seconds);
  if (half_seconds > 0) std::snprintf(doubled, sizeof doubled, "%.1fx", cost.seconds / half_seconds);
  const double mib = static_cast<double>(t.input_bytes) / (1 << 20), peak = cost.peak_kib / 1024.0;
  std::printf("| %-14s | %9s | %8.2f | %7.3f | %8.4f | %7.1f | %6.1fx | %7s | %7.1fx | %8s | %-8s |\n",
              w.name.c_str(), with_thousands(n).c_str(), mib, cost.seconds, t.engine_seconds, peak,
              peak / mib, doubled, cost.seconds / cat_seconds, reference, t.lossless ? "lossless" : "lossy");
  std::fflush(stdout);
  return cost.seconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lossless_bench PATH_TO_LOSSLESS [--quick|--full] [WORKLOAD]\n");
    return 2;
  }
  const std::string tool = fs::absolute(argv[1]).string();
  const bool quick = argc > 2 && std::strcmp(argv[2], "--quick") == 0;
  const std::string only = argc > 3 ? argv[3] : "";
  fs::path dir = fs::temp_directory_path() / ("lossless_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);

  // Sizes are the number of sub-schemas; the other counts grow with it.
  const std::vector<workload> workloads = {
      {"chain", [](int32_t n) { return chain_input(n); }, 16000, 2000, false},
      {"forward chain", [](int32_t n) { return forward_chain_input(n); }, 16000, 2000, false},
      {"dense", [](int32_t n) { return dense_input(n, 5); }, 200000, 10000, false},
      {"dense lossy", [](int32_t n) { return dense_lossy_input(n, 5); }, 20000, 2000, false},
      {"random", [](int32_t n) { return random_input_of(n, 4, 1000, n / 50, 3); }, 100000, 10000, false},
      {"random small", [](int32_t n) { return random_input(n, 100, n, 7); }, 400, 100, true},
      {"sparse", [](int32_t n) { return stays_sparse_input(n, 11); }, 1000000, 50000, false},
      {"sparse hubs", [](int32_t n) { return sparse_input(n, n, n / 20 * 13, 11); }, 200000, 20000, false},
      {"hub", [](int32_t n) { return hub_input(n, 120, n / 10 * 9, 17); }, 6000, 1000, false},
      {"io-heavy x 12", [](int32_t n) { return io_heavy_input(n, 12, 13); }, 200000, 10000, false},
  };
  std::printf(
      "| workload       | size      | input MiB | tool s | chase s  | peak MiB | peak/in | doubled | vs cat  "
      " "
      "| vs 1-pass | verdict  |\n");
  std::printf("|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|---|\n");
  for (const workload& w : workloads) {
    if (!only.empty() && w.name != only) continue;
    const int32_t n = quick ? w.quick_size : w.size;
    const double half = measure(tool, w, n / 2, 0, dir);
    measure(tool, w, n, half, dir);
  }
  fs::remove_all(dir);
  return 0;
}
