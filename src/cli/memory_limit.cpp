#include "memory_limit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace lossless {

uint64_t lowered_memory_limit(uint64_t physical, uint64_t current_soft, uint64_t hard) {
  // Three quarters of the memory: address space runs ahead of resident
  // pages, and the machine is rarely ours alone.
  const uint64_t wanted = std::min(physical / 4 * 3, hard);
  return std::min(wanted, current_soft);
}

void limit_memory_to_physical() {
#ifndef LOSSLESS_ASAN
  const long pages = sysconf(_SC_PHYS_PAGES), page_size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page_size <= 0) return;
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0) return;
  auto as_u64 = [](rlim_t v) { return v == RLIM_INFINITY ? UINT64_MAX : static_cast<uint64_t>(v); };
  const uint64_t soft = as_u64(limit.rlim_cur);
  const uint64_t lowered = lowered_memory_limit(
      static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size), soft, as_u64(limit.rlim_max));
  if (lowered >= soft) return;
  limit.rlim_cur = static_cast<rlim_t>(lowered);
  setrlimit(RLIMIT_AS, &limit);
#endif
}

}  // namespace lossless
