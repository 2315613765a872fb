// LOSSLESS_ASAN is defined when AddressSanitizer instruments the build,
// whichever compiler spells the test.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define LOSSLESS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LOSSLESS_ASAN 1
#endif
#endif

namespace lossless {}  // namespace lossless
