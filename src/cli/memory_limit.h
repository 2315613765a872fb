// A soft address-space limit from the machine's physical memory.
//
// Linux overcommits: a process that outgrows the machine is killed by the
// kernel with no message at all. Under this limit an allocation fails
// instead, std::bad_alloc reaches main, and the run ends with "lossless: out
// of memory" and its exit status. The limit is only ever lowered, so an
// existing `ulimit -v` (or a hard limit) keeps its effect.
#pragma once

#include <cstdint>

#include "asan.h"

namespace lossless {

// The soft limit to set for physical memory of this many bytes, given the
// current soft and hard limits (UINT64_MAX where unlimited); current_soft
// itself when that is already as low.
uint64_t lowered_memory_limit(uint64_t physical, uint64_t current_soft, uint64_t hard);

// Applies lowered_memory_limit to RLIMIT_AS. Does nothing under
// AddressSanitizer, whose shadow memory needs a huge address space, and
// where the platform gives no figure for physical memory.
void limit_memory_to_physical();

}  // namespace lossless
