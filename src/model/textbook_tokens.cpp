#include "textbook_tokens.h"

#include <algorithm>
#include <array>

#include "message_name.h"

namespace lossless::textbook {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

struct sign {
  std::string_view text;
  kind k;
};

// Longest first, so that --> is not read as - and ->, nor ->> as ->.
constexpr sign signs[] = {
    {"->>", kind::multivalued},
    {"-->", kind::arrow},
    {"->", kind::arrow},
    {"=>", kind::arrow},
    {"\u2192\u2192", kind::multivalued},
    {"\u21a0", kind::multivalued},
    {"\u2192", kind::arrow},
    {"\u27f6", kind::arrow},
    {"\u21d2", kind::arrow},
    {"\u27f9", kind::arrow},
    {",", kind::comma},
    {";", kind::semicolon},
    {"(", kind::open},
    {"{", kind::open},
    {"[", kind::open},
    {")", kind::close},
    {"}", kind::close},
    {"]", kind::close},
    {"=", kind::mark},
    {":", kind::mark},
};

// Most bytes end no name; the table answers that without a comparison.
// A one-byte sign is the sign of its byte, so only '-', '=' and the lead
// byte of the Unicode arrows need a look at what follows.
constexpr std::array<bool, 256> name_stops = [] {
  std::array<bool, 256> stops{};
  for (const sign& s : signs) stops[static_cast<unsigned char>(s.text[0])] = true;
  stops[' '] = stops['\t'] = stops['\r'] = true;
  return stops;
}();

constexpr std::array<const sign*, 256> one_byte_signs = [] {
  std::array<const sign*, 256> one{};
  for (const sign& s : signs)
    if (s.text.size() == 1) one[static_cast<unsigned char>(s.text[0])] = &s;
  return one;
}();

// The signs of more than one byte that begin with a byte, as indexes into
// signs: those that share a first byte stand together, longest first.
struct sign_range {
  size_t begin = 0, end = 0;
};
constexpr std::array<sign_range, 256> longer_signs = [] {
  std::array<sign_range, 256> ranges{};
  for (size_t i = std::size(signs); i-- > 0;)
    if (signs[i].text.size() > 1) {
      sign_range& r = ranges[static_cast<unsigned char>(signs[i].text[0])];
      r.end = r.end == 0 ? i + 1 : r.end;
      r.begin = i;
    }
  return ranges;
}();
static_assert(longer_signs['-'].end - longer_signs['-'].begin == 3 &&
                  longer_signs[0xe2].end - longer_signs[0xe2].begin == 6,
              "the signs that share a first byte stand together");

// A byte at a time: the signs are a few bytes long, and a stop byte in a
// name is common enough that a call per compare shows.
bool begins_with(std::string_view text, std::string_view sign) {
  if (text.size() < sign.size()) return false;
  for (size_t k = 0; k < sign.size(); ++k)
    if (text[k] != sign[k]) return false;
  return true;
}

const sign* sign_at(std::string_view text) {
  const unsigned char c = static_cast<unsigned char>(text[0]);
  if (!name_stops[c]) return nullptr;
  for (size_t i = longer_signs[c].begin; i < longer_signs[c].end; ++i)
    if (begins_with(text, signs[i].text)) return &signs[i];
  return one_byte_signs[c];
}

}  // namespace

void tokenize(std::string_view line, std::vector<token>& tokens) {
  while (!line.empty() && (is_blank(line.back()) || line.back() == '.')) line.remove_suffix(1);
  bool blank = false;
  size_t i = 0;
  while (i < line.size()) {
    if (is_blank(line[i])) {
      blank = true;
      ++i;
      continue;
    }
    const sign* s = sign_at(line.substr(i));
    if (!s) {
      // The sign that ends a name, when one does, is its next token.
      const size_t begin = i;
      do ++i;
      while (i < line.size() && !(name_stops[static_cast<unsigned char>(line[i])] &&
                                  (is_blank(line[i]) || (s = sign_at(line.substr(i))))));
      tokens.push_back({line.substr(begin, i - begin), kind::name, blank});
      blank = false;
      if (!s) continue;
    }
    tokens.push_back({line.substr(i, s->text.size()), s->k, blank});
    i += s->text.size();
    blank = false;
  }
}

namespace {

// A relation's name begins with a letter: an ASCII one, or a character of
// two bytes or more (Kurzus, Értékelés).
bool is_word(std::string_view name) {
  const unsigned char c = static_cast<unsigned char>(name[0]);
  return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ||
         (c >= 0xc2 && name.size() > 1 && (static_cast<unsigned char>(name[1]) & 0xc0) == 0x80);
}

}  // namespace

bool has_textbook_sign(tokens_view t) {
  for (size_t i = 0; i < t.size(); ++i) {
    const token& x = t[i];
    if (x.k == kind::multivalued || (x.k == kind::arrow && x.text != "->")) return true;
    if (x.k == kind::open && (x.text == "{" || (i > 0 && t[i - 1].k == kind::name && is_word(t[i - 1].text))))
      return true;
  }
  return false;
}

size_t closing(tokens_view t, size_t open) {
  int depth = 0;
  for (size_t i = open; i < t.size(); ++i) {
    depth += t[i].k == kind::open;
    depth -= t[i].k == kind::close;
    if (depth == 0) return i;
  }
  return t.size();
}

tokens_view trim_separators(tokens_view t) {
  while (!t.empty() && is_separator(t.front().k)) t = t.subspan(1);
  while (!t.empty() && is_separator(t.back().k)) t = t.first(t.size() - 1);
  return t;
}

bool has_separator(tokens_view t) {
  return std::any_of(t.begin(), t.end(), [](const token& x) { return is_separator(x.k); });
}

std::string text_of(tokens_view t) {
  std::string text;
  for (const token& x : t) {
    if (x.k == kind::line_break) continue;
    if (x.blank_before && !text.empty()) text += ' ';
    text += x.text;
  }
  return shown_name(text);
}

// A line break is a separator, so names with none between them stand on
// one line.
std::string_view whole_text(tokens_view t) {
  if (t.empty() || has_separator(t)) return {};
  for (const token& x : t)
    if (x.k != kind::name) return {};
  const char* begin = t.front().text.data();
  return std::string_view(begin, static_cast<size_t>(t.back().text.data() + t.back().text.size() - begin));
}

void line_index::start(int64_t line, std::string_view text) {
  first_ = line;
  starts_.assign(1, text.data());
}

void line_index::add(std::string_view text) { starts_.push_back(text.data()); }

int64_t line_index::line_of(const token& x) const {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), x.text.data(), std::less<>());
  return first_ + (after - starts_.begin()) - 1;
}

}  // namespace lossless::textbook
