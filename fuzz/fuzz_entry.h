// The entry both fuzzers share: inputs past 4 KiB are skipped (they only
// slow each run down without reaching new code, and the reference chase is
// cubic), and memory exhaustion is treated as the commands treat it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

namespace lossless {

// Runs check on the bytes as an input file's content. The fuzzers run under
// a memory cap (see .ci/run), where an allocation fails instead of growing:
// the commands turn std::bad_alloc into "out of memory", so it is no finding
// here, while an abort on the way (a throw from a destructor, say) still is.
template <typename Check>
int fuzz_input(const uint8_t* data, size_t size, Check check) {
  if (size > 4096) return 0;
  try {
    check(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return 0;
}

}  // namespace lossless
