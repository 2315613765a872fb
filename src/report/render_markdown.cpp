// Markdown: level-3 headings, lists, pipe tables and fenced code.
#include <variant>

#include "renderers.h"
#include "utf8_names.h"

namespace lossless {

namespace {

std::string markdown_row(const std::vector<std::string>& row) {
  std::string text = "|";
  for (const std::string& cell : row) text += " " + cell + " |";
  return text + "\n";
}

}  // namespace

std::string render_markdown(const std::vector<block>& doc) {
  std::string out;
  for (const block& b : doc) {
    if (!out.empty()) out += "\n";
    if (auto* h = std::get_if<heading>(&b)) {
      out += "### " + std::string(h->title()) + "\n";
    } else if (auto* p = std::get_if<paragraph>(&b)) {
      out += p->text + "\n";
    } else if (auto* l = std::get_if<item_list>(&b)) {
      for (const std::string& item : l->items) out += "- " + item + "\n";
    } else if (auto* c = std::get_if<code_block>(&b)) {
      out += "```\n";
      for (const std::string& line : c->lines) out += readable_name(line) + "\n";
      out += "```\n";
    } else {
      const table& t = std::get<table>(b);
      out += markdown_row(t.header);
      out += "|";
      for (size_t c = 0; c < t.header.size(); ++c) out += c == 0 ? "--:|" : ":-:|";
      out += "\n";
      for (const auto& row : t.rows) out += markdown_row(row);
    }
  }
  return out;
}

}  // namespace lossless
