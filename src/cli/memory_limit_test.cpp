#include "memory_limit.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "file_helpers.h"
#include "workloads.h"

namespace lossless {

namespace {

constexpr uint64_t unlimited = UINT64_MAX;
constexpr uint64_t gib = uint64_t{1} << 30;

TEST(MemoryLimit, OnlyLowers) {
  struct {
    uint64_t physical, soft, hard, expected;
  } cases[] = {
      {16 * gib, unlimited, unlimited, 12 * gib},  // three quarters of the memory
      {16 * gib, 4 * gib, unlimited, 4 * gib},     // a lower `ulimit -v` stays
      {16 * gib, unlimited, 8 * gib, 8 * gib},     // never above the hard limit
      {16 * gib, 12 * gib, unlimited, 12 * gib},   // already there
      {0, unlimited, unlimited, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(lowered_memory_limit(c.physical, c.soft, c.hard), c.expected) << c.physical << " " << c.soft;
}

// AddressSanitizer cannot run under `ulimit -v`.
#ifndef LOSSLESS_ASAN

// A long chain either finishes or runs out of memory as an allocation
// failure: a message and exit 1, the output untouched, never a signal. The
// small address-space limit keeps the failing case quick.
TEST(MemoryLimit, LongChainEndsCleanly) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("lossless_memory_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string input = forward_chain_input(100'000);
  std::ofstream(dir / "in.txt", std::ios::binary) << input;
  std::ofstream(dir / "out.txt", std::ios::binary) << "old";
  const std::string command = "cd '" + dir.string() +
                              "' && ulimit -c 0 && ulimit -v 300000 && '" LOSSLESS_EXE
                              "' in.txt out.txt 2>err.txt";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal";
  const int status = WEXITSTATUS(raw);
  if (status == 0) {
    EXPECT_EQ(read_bytes(dir / "out.txt"), input + "\nvesztes\xe9gmentes\n");
    EXPECT_EQ(read_bytes(dir / "err.txt"), "");
  } else {
    EXPECT_EQ(status, 1);
    EXPECT_EQ(read_bytes(dir / "err.txt"), "lossless: out of memory\n");
    EXPECT_EQ(read_bytes(dir / "out.txt"), "old");
  }
  EXPECT_EQ(read_bytes(dir / "in.txt"), input);
  fs::remove_all(dir);
}
#endif

}  // namespace

}  // namespace lossless
