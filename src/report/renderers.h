// The renderers of a document (document.h), one per human format. Each
// writes every block in its markup and adds no sentence of its own: the
// words are the document's.
#pragma once

#include <string>
#include <vector>

#include "document.h"

namespace lossless {

std::string render_text(const std::vector<block>& doc);
std::string render_markdown(const std::vector<block>& doc);
std::string render_latex(const std::vector<block>& doc);
// An HTML fragment, UTF-8: each part of the document a
// <section data-part="ID"> (doc_parts' id) opening with its <h2>, lists as
// <ul>, a judged claim's item with its mark as class and its line as
// data-line, tableaux as <table> with the attribute list's columns apart,
// input files as <pre>. Safe to insert as it stands: every name and text
// is escaped.
std::string render_html(const std::vector<block>& doc);

}  // namespace lossless
