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

void measure(const std::string& tool, const workload& w, const fs::path& dir) {
  fs::path in = dir / "input.txt", out = dir / "output.txt";
  // Nothing large may be resident here while the children run: a forked
  // child's peak memory counts the pages it shares with this process.
  std::ofstream(in, std::ios::binary) << w.generate();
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

  // The chase alone, in this process, for the engine and the textbook test.
  const std::string input = read_all(in);
  matrix m;
  read_decomposition(input, m);
  std::string verdict;
  double engine_seconds = best_of(runs, [&] { return time_of([&] { verdict = m.kapcsolas(); }); });
  std::string reference_column = "-";
  if (w.run_reference) {
    double reference_seconds = best_of(1, [&] {
      reference_tableau one_pass(m);
      one_pass.limit_passes(1);
      return time_of([&] { one_pass.kapcsolas(); });
    });
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0fx", reference_seconds / engine_seconds);
    reference_column = buf;
  }
  double mib = static_cast<double>(input.size()) / (1 << 20);
  std::printf("| %-22s | %8.2f | %9.3f | %9.4f | %10s | %8.1f | %6.1fx | %6.1fx | %s |\n", w.name.c_str(),
              mib, tool_cost.seconds, engine_seconds, reference_column.c_str(), tool_cost.peak_kib / 1024.0,
              tool_cost.peak_kib / 1024.0 / mib, tool_cost.seconds / cat_seconds,
              verdict == lossless_verdict ? "lossless" : "lossy");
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
      {"sparse 1000", [&] { return sparse_input(1000 / small, 1000 / small, 650 / small, 11); }, true},
      {"sparse 200k", [&] { return sparse_input(200000 / scale, 200000 / scale, 130000 / scale, 11); },
       false},
      {"io-heavy 1000 x 12", [&] { return io_heavy_input(1000 / small, 12, 13); }, true},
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
