// The page's NFC, from the browser's own String.prototype.normalize, so
// that the page carries no Unicode tables of its own.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "nfc.h"

namespace {

// A new UTF-8 string from malloc, NUL-terminated, with its length in
// *length; null when memory runs out.
EM_JS(char*, nfc_in_browser, (const char* text, size_t size, size_t* length), {
  const normalized = UTF8ToString(text, size).normalize('NFC');
  const bytes = lengthBytesUTF8(normalized);
  const out = _malloc(bytes + 1);
  if (!out) return 0;
  stringToUTF8(normalized, out, bytes + 1);
  HEAPU32[length >> 2] = bytes;
  return out;
});

}  // namespace

namespace lossless {

std::optional<std::string> to_nfc(std::string_view text) {
  if (!may_need_nfc(text)) return std::nullopt;
  size_t length = 0;
  const std::unique_ptr<char, decltype(&std::free)> mapped(nfc_in_browser(text.data(), text.size(), &length),
                                                           &std::free);
  if (!mapped) throw std::bad_alloc();
  std::string normalized(mapped.get(), length);
  if (normalized == text) return std::nullopt;
  return normalized;
}

}  // namespace lossless
