// Unicode Normalization Form C, for comparing names as people type them:
// an answer typed on another system may spell é as e and a combining
// accent, and both are one name to its writer. Only the readers of
// people's notation compare names this way; the input format reads bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lossless {

// The text in NFC, or nothing when it is NFC already (all ASCII text is),
// or is not valid UTF-8, or holds a NUL byte: such text is left to the
// byte-wise reading, so callers may keep the original when nothing comes
// back. NFC keeps every line break, so line numbers stay the same.
std::optional<std::string> to_nfc(std::string_view text);

// Whether to_nfc may have something to do: valid UTF-8 with a byte above
// 0x7F and no NUL. One scan, so callers can skip the conversion cheaply.
bool may_need_nfc(std::string_view text);

}  // namespace lossless
