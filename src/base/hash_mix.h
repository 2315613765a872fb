// The engine's one hash: a 64-bit finalizer (splitmix64's), so that
// consecutive rows and columns spread over a power-of-two table.
#pragma once

#include <cstdint>

namespace lossless {

inline uint64_t hash_mix(uint64_t h) {
  h += 0x9e3779b97f4a7c15ULL;
  h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
  h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
  return h ^ (h >> 31);
}

}  // namespace lossless
