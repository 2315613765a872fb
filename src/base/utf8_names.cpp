#include "utf8_names.h"

#include <cstdint>
#include <utility>

#include "number_text.h"

namespace lossless {

namespace {

// The length of the valid UTF-8 sequence that starts at bytes[i], or 0 when
// none does (a stray continuation byte, an overlong form, a surrogate, a
// code point past U+10FFFF or a sequence cut short).
size_t sequence_length(std::string_view bytes, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char b = at(i);
  if (b < 0x80) return 1;
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > bytes.size() || at(i + 1) < low || at(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  return length;
}

// U+F780 .. U+F7FF are EF 9E 80 .. EF 9F BF.
bool is_escape_code_point(std::string_view sequence) {
  return sequence.size() == 3 && static_cast<unsigned char>(sequence[0]) == 0xEF &&
         (static_cast<unsigned char>(sequence[1]) & 0xFE) == 0x9E;
}

void append_escape(std::string& out, unsigned char b) {
  const uint32_t cp = 0xF700 + b;
  out += static_cast<char>(0xE0 | (cp >> 12));
  out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (cp & 0x3F));
}

void append_hex(std::string& out, unsigned char b) {
  static const char hex[] = "0123456789abcdef";
  out += "\\x";
  out += hex[b >> 4];
  out += hex[b & 15];
}

}  // namespace

std::string utf8_name(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = sequence_length(bytes, i);
    if (length == 0 || is_escape_code_point(bytes.substr(i, length))) {
      const size_t end = length == 0 ? i + 1 : i + length;
      for (; i < end; ++i) append_escape(out, static_cast<unsigned char>(bytes[i]));
      continue;
    }
    out.append(bytes.substr(i, length));
    i += length;
  }
  return out;
}

std::string readable_name(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = sequence_length(bytes, i);
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (length == 0 || b < 0x20) {
      append_hex(out, b);
      ++i;
      continue;
    }
    out.append(bytes.substr(i, length));
    i += length;
  }
  return out;
}

std::string markdown_name(std::string_view bytes) {
  std::string out;
  for (char c : readable_name(bytes)) {
    if (std::string_view("\\`*_[]<>|~#&").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string html_name(std::string_view bytes) {
  std::string out;
  for (char c : readable_name(bytes)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string latex_name(std::string_view bytes) {
  // Symbols students type in answers that LaTeX's UTF-8 input does not
  // define, set as the math symbols they stand for: the document needs no
  // package still.
  static constexpr std::pair<std::string_view, std::string_view> symbols[] = {
      {"\xe2\x9f\xb6", "\\ensuremath{\\longrightarrow}"},  // ⟶
      {"\xe2\x87\x92", "\\ensuremath{\\Rightarrow}"},      // ⇒
      {"\xe2\x88\x85", "\\ensuremath{\\emptyset}"},        // ∅
  };
  std::string out;
  for (char c : readable_name(bytes)) {
    switch (c) {
      case '\\':
        out += "\\textbackslash{}";
        break;
      case '^':
        out += "\\textasciicircum{}";
        break;
      case '~':
        out += "\\textasciitilde{}";
        break;
      case '<':
        out += "\\textless{}";
        break;
      case '>':
        out += "\\textgreater{}";
        break;
      case '|':
        out += "\\textbar{}";
        break;
      case '-':
        out += "-{}";
        break;  // no -- or --- ligature
      case '{':
      case '}':
      case '$':
      case '&':
      case '#':
      case '_':
      case '%':
        out += '\\';
        out += c;
        break;
      default:
        out += c;
    }
  }
  for (const auto& [symbol, command] : symbols)
    for (size_t at = 0; (at = out.find(symbol, at)) != std::string::npos; at += command.size())
      out.replace(at, symbol.size(), command);
  return out;
}

namespace {

bool needs_quotes(std::string_view bytes) {
  if (bytes.empty() || bytes.front() == ' ' || bytes.back() == ' ') return true;
  for (unsigned char b : bytes)
    if (b == ' ' || b == ',' || b < 0x20 || b == 0x7f) return true;
  return false;
}

// The first bytes of a long name, cut where a UTF-8 sequence starts.
std::string_view shortened(std::string_view bytes) {
  constexpr size_t kept = max_shown_name_bytes - 16;
  size_t end = kept;
  while (end > kept - 3 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
  return bytes.substr(0, end);
}

}  // namespace

std::string person_name(std::string_view bytes, name_escape escape, std::string_view open,
                        std::string_view close) {
  const bool long_name = bytes.size() > max_shown_name_bytes;
  std::string shown = long_name ? escape(shortened(bytes)) + "..." : escape(bytes);
  if (needs_quotes(bytes)) shown = std::string(open) + shown + std::string(close);
  if (long_name) shown += " (" + with_thousands(static_cast<int64_t>(bytes.size())) + " bytes)";
  return shown;
}

}  // namespace lossless
