#include "huge_pages.h"

#include <cstdlib>
#include <new>

#include "asan.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define LOSSLESS_HUGE_PAGES 1
#endif

page_range huge_pages_inside(uintptr_t start, size_t bytes) {
  const uintptr_t mask = huge_page_bytes - 1;
  const uintptr_t begin = (start + mask) & ~mask, end = (start + bytes) & ~mask;
  return begin < end ? page_range{begin, end} : page_range{begin, begin};
}

// AddressSanitizer brings its own operator new, which must stay in charge of
// the blocks it checks.
#if defined(LOSSLESS_HUGE_PAGES) && !defined(LOSSLESS_ASAN)

namespace {

void* allocate(size_t bytes) {
  if (bytes == 0) bytes = 1;
  for (;;) {
    if (void* p = std::malloc(bytes)) {
      // Advice only: where the kernel has no huge pages to give, or none
      // are enabled, madvise fails and the block stays on small pages.
      if (bytes >= large_block_bytes) {
        const page_range r = huge_pages_inside(reinterpret_cast<uintptr_t>(p), bytes);
        if (r.begin < r.end) madvise(reinterpret_cast<void*>(r.begin), r.end - r.begin, MADV_HUGEPAGE);
      }
      return p;
    }
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

}  // namespace

void* operator new(size_t bytes) { return allocate(bytes); }
void* operator new[](size_t bytes) { return allocate(bytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

#endif
