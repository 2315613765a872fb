// Large allocations on transparent huge pages.
//
// The engine's big tables are touched first at random, and on 4 KiB pages
// every first touch is a page fault: on an input of a million sub-schemas the
// faults alone were a sixth of the run. The executables replace the global
// operator new (huge_pages.cpp): a block of at least large_block_bytes is
// allocated as usual, then the whole 2 MiB pages inside it are marked with
// madvise(MADV_HUGEPAGE) before anything touches them. Linux backs them with
// huge pages where it has them to give and small pages where it has not;
// nothing else changes. A huge page is faulted in whole, so a block can hold
// up to 2 MiB more resident memory than its touched bytes, once per block.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t huge_page_bytes = size_t{1} << 21;
inline constexpr size_t large_block_bytes = 2 * huge_page_bytes;

// The whole huge pages inside [start, start + bytes): begin and end are
// multiples of huge_page_bytes, and begin == end when there is none.
struct page_range {
  uintptr_t begin, end;
};
page_range huge_pages_inside(uintptr_t start, size_t bytes);
