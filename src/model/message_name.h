// How the warnings of both commands show a name, or a piece of a line: a
// name is a whole line at most, and a line may be 100 MB, so a long one is
// shown by its first bytes and its length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lossless {

// Names of up to this many bytes are shown whole; the explanations shorten
// names past the same length.
inline constexpr size_t max_message_name_bytes = 64;
// How many of a longer name's bytes are shown, fewer when that would cut a
// UTF-8 sequence, so the shortened form is never longer than the name.
inline constexpr size_t message_name_head_bytes = 48;

// Whether shown_name shows the name whole, escapes aside.
inline bool shown_whole(std::string_view name) { return name.size() <= max_message_name_bytes; }

// Bytes below 0x20 as \xNN, every other byte as it is.
std::string printable_name(std::string_view name);

// printable_name of a name of up to max_message_name_bytes; a longer one
// as its first bytes, "..." and its length: AAAA... (104,857,600 bytes).
std::string shown_name(std::string_view name);

// shown_name in single quotes, the length after them:
// 'AAAA...' (104,857,600 bytes).
std::string quoted_name(std::string_view name);

}  // namespace lossless
