// JSON written straight into one string, value by value, as the compact
// dump() of nlohmann/json writes the same values: no blanks, strings
// escaped as it escapes them. Nothing is held but the text itself, so a
// large explanation never stands in memory as a tree, and dropping the text
// allocates nothing: memory running out while writing is a std::bad_alloc
// that unwinds like any other, never one thrown in a noexcept destructor
// (as tearing down a large nlohmann/json tree may, which terminates).
//
// The writer checks no structure; its caller opens and closes what it
// writes, and names a member with key() before its value.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace lossless {

// Appends text as a JSON string, quotes included. text is UTF-8 (every name
// passes through utf8_name first) and its bytes are kept as they are, but
// for '"', '\\' and the control bytes below 0x20: \b, \t, \n, \f and \r by
// their letters, the others as \u00xx in lower-case hex.
inline void append_json_string(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  size_t plain = 0;  // the start of the bytes not yet appended
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text, plain, i - plain);
    plain = i + 1;
    out += '\\';
    switch (c) {
      case '"':
      case '\\':
        out += static_cast<char>(c);
        break;
      case '\b':
        out += 'b';
        break;
      case '\t':
        out += 't';
        break;
      case '\n':
        out += 'n';
        break;
      case '\f':
        out += 'f';
        break;
      case '\r':
        out += 'r';
        break;
      default:
        out += "u00";
        out += hex[c >> 4];
        out += hex[c & 0xf];
    }
  }
  out.append(text, plain, text.size() - plain);
  out += '"';
}

class json_writer {
 public:
  json_writer& open_object() { return open('{'); }
  json_writer& close_object() { return close('}'); }
  json_writer& open_array() { return open('['); }
  json_writer& close_array() { return close(']'); }

  // The name of the member whose value comes next.
  json_writer& key(std::string_view name) {
    separate();
    append_json_string(out_, name);
    out_ += ':';
    after_value_ = false;
    return *this;
  }

  json_writer& string(std::string_view text) {
    separate();
    append_json_string(out_, text);
    return value_written();
  }
  json_writer& number(int64_t value) {
    separate();
    char digits[24];
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    return value_written();
  }
  json_writer& boolean(bool value) {
    separate();
    out_ += value ? "true" : "false";
    return value_written();
  }
  json_writer& null() {
    separate();
    out_ += "null";
    return value_written();
  }

  // An array of the integers in values, in their order.
  template <typename Range>
  json_writer& numbers(const Range& values) {
    open_array();
    for (const auto& v : values) number(static_cast<int64_t>(v));
    return close_array();
  }

  // The text written so far; the writer is left empty.
  std::string take() {
    std::string text = std::move(out_);
    out_.clear();
    after_value_ = false;
    return text;
  }

 private:
  // A value or a member that follows another in the same array or object
  // is set off by a comma; one that follows an opening or a key is not.
  void separate() {
    if (after_value_) out_ += ',';
  }
  json_writer& value_written() {
    after_value_ = true;
    return *this;
  }
  json_writer& open(char bracket) {
    separate();
    out_ += bracket;
    after_value_ = false;
    return *this;
  }
  json_writer& close(char bracket) {
    out_ += bracket;
    return value_written();
  }

  std::string out_;
  bool after_value_ = false;
};

}  // namespace lossless
