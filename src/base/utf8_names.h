// Names are bytes; explanations are UTF-8. Two ways to show a name.
#pragma once

#include <string>
#include <string_view>

namespace lossless {

// For machines (JSON): injective, and a name that is valid UTF-8 comes out
// as it is, unless it holds a code point from U+F780 to U+F7FF. Every byte
// that is not part of a valid UTF-8 sequence, and every byte of a code
// point in that range, becomes the private-use code point U+F700 + the
// byte's value. So U+F780 .. U+F7FF in the result always stand for single
// bytes 0x80 .. 0xFF, and the original bytes can be told back.
std::string utf8_name(std::string_view bytes);

// For people (text, markdown, LaTeX): valid UTF-8 as it is; control bytes
// (below 0x20) and bytes outside valid UTF-8 as \xNN, as warnings show
// them. Not injective: a name may spell \x01 itself.
std::string readable_name(std::string_view bytes);

// readable_name with Markdown's, LaTeX's and HTML's special characters
// escaped, so that a name shows as its characters and never as markup.
std::string markdown_name(std::string_view bytes);
std::string latex_name(std::string_view bytes);
std::string html_name(std::string_view bytes);  // &, <, > and " as entities

// Names longer than this are shown shortened, with their length, by
// person_name: a 50 MB name would otherwise fill every line it is cited on.
inline constexpr size_t max_shown_name_bytes = 64;

// A name as people read it in an explanation, always visible and never read
// as two: escaped by `escape` (readable_name, markdown_name, latex_name or
// utf8_name), and put between open and close quotes when it is empty,
// begins or ends with a blank, or holds a blank, a comma or a control byte.
// A name over max_shown_name_bytes shows its first bytes, "...", and its
// length: 'employee_...' (70 bytes).
using name_escape = std::string (*)(std::string_view);
std::string person_name(std::string_view bytes, name_escape escape, std::string_view open = "'",
                        std::string_view close = "'");

}  // namespace lossless
