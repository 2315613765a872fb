// A LaTeX fragment that needs no package: tableaux as tabulars cut into
// blocks of columns that fit the page.
#include <algorithm>
#include <cctype>
#include <variant>

#include "renderers.h"
#include "utf8_names.h"

namespace lossless {

namespace {

// The width of a cell as typeset, in points, estimated from its visible
// characters: a command counts as one character and braces and dollars as
// none. At \small a character is at most about 6 points wide on average
// for the names people use; the estimate errs wide.
double latex_width(std::string_view cell) {
  double chars = 0;
  for (size_t i = 0; i < cell.size(); ++i) {
    const char c = cell[i];
    if (c == '\\') {
      ++chars;
      if (i + 1 < cell.size() && !std::isalpha(static_cast<unsigned char>(cell[i + 1]))) ++i;
      while (i + 1 < cell.size() && std::isalpha(static_cast<unsigned char>(cell[i + 1]))) ++i;
    } else if (c != '{' && c != '}' && c != '$' && c != '_' && c != '^' &&
               (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++chars;
    }
  }
  return chars * 6.0;
}

// A tableau too wide for the page is set in blocks of columns, each block a
// tabular of its own that repeats the row numbers, in small type with
// narrow column spacing; the blocks fit the 345 points of an article's text
// width with room to spare.
std::string latex_table(const table& t) {
  constexpr double text_width = 320, column_spacing = 6;
  auto column_width = [&](size_t c) {
    double w = latex_width(t.header[c]);
    for (const auto& row : t.rows) w = std::max(w, latex_width(row[c]));
    return w + column_spacing;
  };
  std::vector<std::pair<size_t, size_t>> blocks;  // [first, end) columns after the label
  const double label = column_width(0);
  for (size_t c = 1; c < t.header.size();) {
    size_t end = c + 1;
    double width = label + column_width(c);
    while (end < t.header.size() && width + column_width(end) <= text_width) width += column_width(end++);
    blocks.push_back({c, end});
    c = end;
  }
  if (blocks.empty()) blocks.push_back({1, 1});
  std::string out = "{\\small\\setlength{\\tabcolsep}{3pt}%\n";
  for (size_t b = 0; b < blocks.size(); ++b) {
    const size_t first = blocks[b].first, end = blocks[b].second;
    std::string spec = "r|";
    for (size_t c = first; c < end; ++c) spec += c == t.attributes + 1 && c != first ? "|c" : "c";
    auto row_text = [&](const std::vector<std::string>& row) {
      std::string text = row[0];
      for (size_t c = first; c < end; ++c) text += " & " + row[c];
      return text + " \\\\\n";
    };
    if (b) out += "\\smallskip\n";
    out += "\\noindent\\begin{tabular}{" + spec + "}\n" + row_text(t.header) + "\\hline\n";
    for (const auto& row : t.rows) out += row_text(row);
    out += "\\end{tabular}\\par\n";
  }
  return out + "}\n";
}

}  // namespace

// The fragment is one group set \sloppy, so that long lists of names
// break between names rather than run into the margin.
std::string render_latex(const std::vector<block>& doc) {
  std::string out = "% lossless-explain: paste into a LaTeX document; needs no package.\n{\\sloppy\n";
  for (const block& b : doc) {
    if (auto* h = std::get_if<heading>(&b)) {
      out += "\n\\medskip\\noindent\\textbf{" + std::string(h->title()) + "}\\par\n";
    } else if (auto* p = std::get_if<paragraph>(&b)) {
      out += "\\noindent " + p->text + "\\par\n";
    } else if (auto* l = std::get_if<item_list>(&b)) {
      out += "\\begin{itemize}\n";
      for (const std::string& item : l->items) out += "\\item " + item + "\n";
      out += "\\end{itemize}\n";
    } else if (auto* c = std::get_if<code_block>(&b)) {
      // Escaped rather than verbatim, so that no name can end the block; a
      // line too long for the page breaks after a comma, indented.
      for (const std::string& line : c->lines) {
        std::string text;
        for (char ch : latex_name(line))
          text += ch == ',' ? std::string(",\\allowbreak{}") : std::string(1, ch);
        out += line.empty()
                   ? "\\noindent\\mbox{}\\par\n"
                   : "\\noindent\\hangindent=4em\\hspace*{2em}{\\small\\ttfamily " + text + "}\\par\n";
      }
    } else {
      out += latex_table(std::get<table>(b));
    }
  }
  return out + "\\par}\n";
}

}  // namespace lossless
