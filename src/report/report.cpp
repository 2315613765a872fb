// Each human format is its style (how names, texts and symbols are
// written) and its renderer, applied to the one document.
#include "report.h"

#include "renderers.h"
#include "utf8_names.h"

namespace lossless {

namespace {

std::string plain_symbol(int32_t s) { return s == 0 ? "a" : "b" + std::to_string(s); }
std::string latex_symbol(int32_t s) { return s == 0 ? "$a$" : "$b_{" + std::to_string(s) + "}$"; }
std::string html_symbol(int32_t s) { return s == 0 ? "a" : "b<sub>" + std::to_string(s) + "</sub>"; }

}  // namespace

style html_style(const explanation& e) {
  return {[](std::string_view n) { return person_name(n, html_name); }, html_name, html_symbol, " -&gt; ",
          verdict_word(e)};
}

std::string format_explanation(const answered& x, explain_format format, size_t most_list_items,
                               explanation_length length) {
  const explanation& e = x.value;
  const auto doc = [&](const style& st) {
    std::vector<block> blocks = document(x, st);
    if (length == explanation_length::summary) keep_summary(blocks);
    return blocks;
  };
  switch (format) {
    case explain_format::json:
      return explanation_json(x);
    case explain_format::text:
      return render_text(doc({[](std::string_view n) { return person_name(n, readable_name); }, readable_name,
                              plain_symbol, " -> ", verdict_word(e)}));
    case explain_format::markdown:
      return render_markdown(doc({[](std::string_view n) { return person_name(n, markdown_name); },
                                  markdown_name, plain_symbol, " -> ", verdict_word(e)}));
    case explain_format::latex:
      return render_latex(doc({[](std::string_view n) { return person_name(n, latex_name, "`", "'"); },
                               latex_name, latex_symbol, " $\\to$ ",
                               e.lossless ? "vesztes\\'egmentes" : "nem vesztes\\'egmentes", "\\{", "\\}"}));
    case explain_format::html: {
      std::vector<block> blocks = doc(html_style(e));
      if (most_list_items) shorten_lists(blocks, most_list_items);
      return render_html(blocks);
    }
  }
  return "";
}

std::string file_heading(std::string_view file, explain_format format) {
  switch (format) {
    case explain_format::text:
      return "==> " + readable_name(file) + " <==\n";
    case explain_format::markdown:
      return "## " + markdown_name(file) + "\n\n";
    case explain_format::latex:
      return "\\bigskip\\noindent\\textbf{" + latex_name(file) + "}\\par\n";
    case explain_format::html:
      return "<h1>" + html_name(file) + "</h1>\n";
    case explain_format::json:
      break;
  }
  return "";
}

}  // namespace lossless
