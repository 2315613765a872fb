// Runs the built tool on generated workloads and prints, for each, the
// input size, wall time, peak memory, and the time against the one-pass
// textbook chase and against `cat INPUT > OUTPUT`, all measured in this run.
//
//   lossless_bench PATH_TO_LOSSLESS [--quick]
//
// --quick uses small sizes, so that CI can check that the benchmark runs.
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
#include "reader.h"
#include "reference_chase.h"
#include "workloads.h"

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

struct workload {
  std::string name;
  std::function<std::string()> generate;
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
  t.engine_seconds =
      best_of(3, [&] { return time_of([&] { t.lossless = m.kapcsolas() == lossless_verdict; }); });
  if (run_reference) {
    reference_tableau one_pass(m);
    one_pass.limit_passes(1);
    t.reference_seconds = time_of([&] { one_pass.kapcsolas(); });
  }
  return t;
}

void measure(const std::string& tool, const workload& w, const fs::path& dir) {
  fs::path in = dir / "input.txt", out = dir / "output.txt";
  in_child<int>([&] {
    std::ofstream(in, std::ios::binary) << w.generate();
    return 0;
  });
  const int runs = 3;
  process_cost tool_cost{1e300, 0};
  for (int i = 0; i < runs; ++i) {
    process_cost c = run_process({tool, in.string(), out.string()});
    tool_cost.seconds = std::min(tool_cost.seconds, c.seconds);
    tool_cost.peak_kib = std::max(tool_cost.peak_kib, c.peak_kib);
  }
  double cat_seconds = best_of(runs, [&] {
    return run_process({"/bin/cat", in.string()}, out.string()).seconds;
  });
  chase_times t = in_child<chase_times>([&] { return time_chases(in, w.run_reference); });

  std::string reference_column = "-";
  if (w.run_reference) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0fx", t.reference_seconds / t.engine_seconds);
    reference_column = buf;
  }
  double mib = static_cast<double>(t.input_bytes) / (1 << 20);
  std::printf("| %-22s | %9.2f | %8.3f | %9.4f | %10s | %8.1f | %7.1fx | %6.1fx | %-8s |\n", w.name.c_str(),
              mib, tool_cost.seconds, t.engine_seconds, reference_column.c_str(), tool_cost.peak_kib / 1024.0,
              tool_cost.peak_kib / 1024.0 / mib, tool_cost.seconds / cat_seconds,
              t.lossless ? "lossless" : "lossy");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lossless_bench PATH_TO_LOSSLESS [--quick]\n");
    return 2;
  }
  const std::string tool = fs::absolute(argv[1]).string();
  const bool quick = argc > 2 && std::strcmp(argv[2], "--quick") == 0;
  const int32_t scale = quick ? 20 : 1, small = quick ? 4 : 1;
  fs::path dir = fs::temp_directory_path() / ("lossless_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);

  // The textbook test is cubic, so each family also has a size where it
  // still finishes, to give the ratio against it.
  std::vector<workload> workloads = {
      {"random 400/100/400", [&] { return random_input(400 / small, 100, 400 / small, 7); }, true},
      {"chain 300", [&] { return chain_input(300 / small); }, true},
      {"chain 8000", [&] { return chain_input(8000 / scale); }, false},
      {"chain 16000", [&] { return chain_input(16000 / scale); }, false},
      {"sparse 300", [&] { return sparse_input(300 / small, 300 / small, 195 / small, 11); }, true},
      {"sparse 200k", [&] { return sparse_input(200000 / scale, 200000 / scale, 130000 / scale, 11); },
       false},
      {"io-heavy 200 x 12", [&] { return io_heavy_input(200 / small, 12, 13); }, true},
      {"io-heavy 200k x 12", [&] { return io_heavy_input(200000 / scale, 12, 13); }, false},
  };
  std::printf(
      "| workload               | input MiB | tool s | chase s   | vs 1-pass  | peak MiB | peak/in | vs cat  "
      "| verdict |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  for (const workload& w : workloads) measure(tool, w, dir);
  fs::remove_all(dir);
  return 0;
}
