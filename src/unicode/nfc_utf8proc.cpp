// The commands' NFC, from utf8proc.
#include <utf8proc.h>

#include <cstdlib>
#include <memory>

#include "nfc.h"

namespace lossless {

std::optional<std::string> to_nfc(std::string_view text) {
  if (!may_need_nfc(text)) return std::nullopt;
  utf8proc_uint8_t* mapped = nullptr;
  const utf8proc_ssize_t length = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
      &mapped, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
  if (length < 0) {
    if (length == UTF8PROC_ERROR_NOMEM) throw std::bad_alloc();
    return std::nullopt;
  }
  std::string normalized(reinterpret_cast<const char*>(mapped), static_cast<size_t>(length));
  if (normalized == text) return std::nullopt;
  return normalized;
}

}  // namespace lossless
