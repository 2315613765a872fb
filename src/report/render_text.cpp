// Text for a terminal: headings ending in a colon, paragraphs and lists
// indented, tableaux aligned in columns by their display width.
#include <algorithm>
#include <variant>

#include "renderers.h"
#include "utf8_names.h"

namespace lossless {

namespace {

// Display width: code points, which is what a terminal shows for the
// names people use.
size_t width(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

std::string text_table(const table& t) {
  std::vector<size_t> widths(t.header.size());
  auto measure = [&](const std::vector<std::string>& row) {
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], width(row[c]));
  };
  measure(t.header);
  for (const auto& row : t.rows) measure(row);
  std::string out;
  auto line = [&](const std::vector<std::string>& row) {
    std::string text = "  ";
    for (size_t c = 0; c < row.size(); ++c) {
      if (c == 1 || c == t.attributes + 1) text += "| ";
      text += row[c];
      if (c + 1 < row.size()) text += std::string(widths[c] - width(row[c]) + 1, ' ');
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + "\n";
  };
  line(t.header);
  for (const auto& row : t.rows) line(row);
  return out;
}

}  // namespace

std::string render_text(const std::vector<block>& doc) {
  std::string out;
  bool after_paragraph = false;
  for (const block& b : doc) {
    if (auto* h = std::get_if<heading>(&b)) {
      out += (out.empty() ? "" : "\n") + std::string(h->title()) + ":\n";
    } else if (auto* p = std::get_if<paragraph>(&b)) {
      out += "  " + p->text + "\n";
    } else if (auto* l = std::get_if<item_list>(&b)) {
      // A list under a paragraph (a pass's steps) stands in from it.
      for (const std::string& item : l->items) out += (after_paragraph ? "    - " : "  - ") + item + "\n";
    } else if (auto* c = std::get_if<code_block>(&b)) {
      for (const std::string& line : c->lines)
        out += line.empty() ? "\n" : "    " + readable_name(line) + "\n";
    } else {
      out += text_table(std::get<table>(b));
    }
    after_paragraph = std::holds_alternative<paragraph>(b);
  }
  return out;
}

}  // namespace lossless
