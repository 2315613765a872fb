// The tokens of textbook notation: names, and the signs between them
// (separators, braces, arrows, '=' and ':'), with what the readers of
// sets and dependencies ask of a run of them.
//
// Invariant: a token's text is a view into the bytes read, never a copy,
// and a name's text holds no blank at either end; a run of names on one
// line with blanks alone between them is one view of the line
// (whole_text). A token holds no line number: where its text stands tells
// its line (line_index), so a token of a 40 MB line costs 24 bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lossless::textbook {

enum class kind : uint8_t { name, comma, semicolon, line_break, open, close, arrow, multivalued, mark };

struct token {
  std::string_view text;
  kind k;
  bool blank_before;
};

using tokens_view = std::span<const token>;

// Appends the tokens of one line. A full stop that ends the line ends a
// sentence, not a name.
void tokenize(std::string_view line, std::vector<token>& tokens);

// The lines of a logical line, which a set in braces may carry over
// several: the line a token was read from, by where its text stands.
class line_index {
 public:
  void start(int64_t line, std::string_view text);
  // text is the line after the last one added.
  void add(std::string_view text);
  int64_t first() const { return first_; }
  // A line break's token stands on the line it ends.
  int64_t line_of(const token& x) const;

 private:
  int64_t first_ = 0;
  std::vector<const char*> starts_;
};

// A sign that a line is written as a book writes it, not as the input
// format with a slip: a header R(...), a brace, F = {, an arrow other than
// ->. A '(' or '=' alone is a slip as often.
bool has_textbook_sign(tokens_view t);

inline bool is_separator(kind k) { return k == kind::comma || k == kind::semicolon || k == kind::line_break; }

// The index of the token that closes the one opened at open, or size() when
// none does.
size_t closing(tokens_view t, size_t open);

tokens_view trim_separators(tokens_view t);

bool has_separator(tokens_view t);

// The tokens as a warning shows them.
std::string text_of(tokens_view t);

// The names of t as one text, when they stand on one line with blanks
// alone between them; empty otherwise.
std::string_view whole_text(tokens_view t);

}  // namespace lossless::textbook
