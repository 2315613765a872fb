// HTML for the page and for --format=html. The page inserts the fragment
// as it stands and keeps only what is interactive for itself, so every
// character of a name or a text that HTML would read as markup is escaped
// by the style before it reaches a block.
#include <variant>

#include "renderers.h"
#include "utf8_names.h"

namespace lossless {

namespace {

std::string table_html(const table& t) {
  std::string out = "<table>\n<thead><tr>";
  for (size_t c = 0; c < t.header.size(); ++c)
    out += std::string(c == 0             ? "<th scope=\"col\">"
                       : c > t.attributes ? "<th scope=\"col\" class=\"extra\">"
                                          : "<th scope=\"col\">") +
           t.header[c] + "</th>";
  out += "</tr></thead>\n<tbody>\n";
  for (const std::vector<std::string>& row : t.rows) {
    out += "<tr>";
    for (size_t c = 0; c < row.size(); ++c)
      out += (c == 0             ? "<th scope=\"row\">"
              : c > t.attributes ? "<td class=\"extra\">"
                                 : "<td>") +
             row[c] + (c == 0 ? "</th>" : "</td>");
    out += "</tr>\n";
  }
  return out + "</tbody>\n</table>\n";
}

std::string item_html(const item_list& l, size_t k) {
  if (l.marks.size() != l.items.size()) return "<li>" + l.items[k] + "</li>\n";
  const item_mark& m = l.marks[k];
  std::string attributes;
  if (!m.mark.empty()) attributes += " class=\"" + std::string(m.mark) + "\"";
  if (m.line > 0) attributes += " data-line=\"" + std::to_string(m.line) + "\"";
  return "<li" + attributes + ">" + l.items[k] + "</li>\n";
}

}  // namespace

std::string render_html(const std::vector<block>& doc) {
  std::string out;
  bool open = false;
  for (const block& b : doc) {
    if (auto* h = std::get_if<heading>(&b)) {
      if (open) out += "</section>\n";
      out += "<section data-part=\"" + std::string(doc_part_row_of(h->part).id) + "\">\n<h2>" +
             std::string(h->title()) + "</h2>\n";
      open = true;
    } else if (auto* p = std::get_if<paragraph>(&b)) {
      out += "<p>" + p->text + "</p>\n";
    } else if (auto* l = std::get_if<item_list>(&b)) {
      out += "<ul>\n";
      for (size_t k = 0; k < l->items.size(); ++k) out += item_html(*l, k);
      out += "</ul>\n";
    } else if (auto* c = std::get_if<code_block>(&b)) {
      out += "<pre>";
      for (const std::string& line : c->lines) out += html_name(line) + "\n";
      out += "</pre>\n";
    } else {
      out += table_html(std::get<table>(b));
    }
  }
  if (open) out += "</section>\n";
  return out;
}

}  // namespace lossless
