// Text, Markdown and LaTeX: one document of headings, paragraphs, lists and
// tableaux, written out in each format's markup. The cells and sentences
// are made in the target's markup already (names escaped, symbols as a and
// b with a number).
#include "document.h"

#include <algorithm>
#include <cctype>
#include <variant>

#include "number_text.h"
#include "report.h"
#include "utf8_names.h"

namespace lossless {

namespace {

table tableau_table(const explanation& e, const std::vector<int32_t>& cells, const style& st) {
  table t;
  t.attributes = static_cast<size_t>(e.attributes);
  t.header.push_back("row");
  for (const std::string& column : e.columns) t.header.push_back(st.name(column));
  for (int32_t r = 0; r < static_cast<int32_t>(e.rows.size()); ++r) {
    std::vector<std::string>& row = t.rows.emplace_back();
    row.push_back(std::to_string(r + 1));
    for (int32_t c = 0; c < static_cast<int32_t>(e.columns.size()); ++c)
      row.push_back(st.symbol(e.symbol(cells, r, c)));
  }
  return t;
}

}  // namespace

std::string numbers_text(const std::vector<int32_t>& indexes) {
  std::vector<std::string> numbers;
  for (int32_t i : indexes) numbers.push_back(std::to_string(i + 1));
  return and_list(numbers);
}

namespace {

// How a step names its dependency and the side the rows agree on, made
// once per dependency. Long ones would repeat in every step of a big
// exercise; the list of dependencies shows them in full.
struct step_words {
  std::string dependency, left;
};

std::vector<step_words> words_for_steps(const explanation& e, const style& st) {
  constexpr size_t few_names = 8;
  std::vector<step_words> words;
  for (const explained_dependency& d : e.dependencies) {
    const bool short_dependency = d.left.size() + d.right.size() <= few_names;
    const int32_t number = static_cast<int32_t>(words.size());
    words.push_back(
        {dependency_number(number) + (short_dependency ? " " + dependency_text(d, st.name, st.arrow) : ""),
         d.left.size() <= few_names ? names_text(d.left, st.name) : "its left side"});
  }
  return words;
}

// Every row of the group, up to a dozen; past that the first dozen and how
// many more, so that a step stays one line in a large exercise.
std::string agreeing_rows_text(const std::vector<int32_t>& group) {
  constexpr size_t listed_rows = 12;
  if (group.size() <= listed_rows) return "rows " + numbers_text(group);
  std::string text = "rows ";
  for (size_t k = 0; k < listed_rows; ++k) text += std::to_string(group[k] + 1) + ", ";
  return text + "... (" + std::to_string(group.size()) + " rows)";
}

std::string step_text(const explanation& e, const chase_step& s, const step_words& w, const style& st) {
  const std::vector<int32_t> pair{s.row_i, s.row_j};
  const std::vector<int32_t>& group = s.group == no_group ? pair : e.chase.groups[s.group];
  return w.dependency + ": " + agreeing_rows_text(group) + " agree on " + w.left + ", so in column " +
         st.name(e.columns[s.change.column]) + " every " + st.symbol(s.change.from) + " becomes " +
         st.symbol(s.change.to);
}

std::string tuple_text(const tuple& t, const style& st) {
  std::string text = "(";
  for (size_t k = 0; k < t.size(); ++k) text += (k ? ", " : "") + st.symbol(t[k]);
  return text + ")";
}

}  // namespace

std::string columns_text(const explanation& e, const std::vector<int32_t>& columns, const style& st) {
  name_list names;
  for (int32_t c : columns) names.push_back(e.columns[c]);
  return names_text(names, st.name);
}

std::string set_text(const explanation& e, const std::vector<int32_t>& columns, const style& st) {
  return st.open_set + columns_text(e, columns, st) + st.close_set;
}

namespace {

std::string counted(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Why r satisfies one dependency: the groups of rows that agree on its
// left side, each of which agrees on its right side too.
std::string satisfied_text(const explanation& e, int32_t d, const style& st) {
  const explained_dependency& dep = e.dependencies[d];
  std::string text = dependency_number(d) + " " + dependency_text(dep, st.name, st.arrow) + ": ";
  const std::string left = names_text(dep.left, st.name), right = names_text(dep.right, st.name);
  if (e.cx.agreeing[d].empty()) return text + "no two rows agree on " + left;
  std::vector<std::string> groups;
  for (const std::vector<int32_t>& g : e.cx.agreeing[d]) groups.push_back(agreeing_rows_text(g));
  return text + and_list(groups) + (groups.size() == 1 ? " agree" : " each agree") + " on " + left +
         ", and on " + right + " too";
}

void counterexample_blocks(const explanation& e, const style& st, std::vector<block>& doc) {
  const counterexample& x = e.cx;
  const name_list attr(e.columns.begin(), e.columns.begin() + e.attributes);
  doc.push_back(
      paragraph{"Read the final tableau as a relation r: each row is a tuple, each symbol a value."});
  if (x.listed) {
    doc.push_back(paragraph{"The projections of r onto the sub-schemas:"});
    item_list projections;
    for (size_t i = 0; i < x.columns.size(); ++i) {
      std::vector<std::string> tuples;
      for (const tuple& t : x.projections[i]) tuples.push_back(tuple_text(t, st));
      projections.items.push_back("onto " + std::to_string(i + 1) + " " + set_text(e, x.columns[i], st) +
                                  ": " + and_list(tuples));
    }
    doc.push_back(std::move(projections));
  } else if (x.sizes_counted) {
    std::vector<std::string> sizes;
    for (int64_t n : x.projection_sizes) sizes.push_back(std::to_string(n));
    doc.push_back(paragraph{"Its projections onto the " +
                            counted(x.columns.size(), "sub-schema", "sub-schemas") + " hold " +
                            and_list(sizes) + " tuples, in order."});
  }
  std::string join =
      "Their join holds the tuple " + tuple_text(x.missing, st) + " over " + names_text(attr, st.name) + ": ";
  if (x.listed) {
    std::vector<std::string> parts;
    for (size_t i = 0; i < x.columns.size(); ++i)
      parts.push_back("its " + columns_text(e, x.columns[i], st) + " from row " +
                      std::to_string(x.from_rows[i] + 1));
    join += and_list(parts) + ".";
  } else {
    join += "each sub-schema's part from its own row.";
  }
  doc.push_back(
      paragraph{join + " No row of r is " + st.symbol(0) +
                " in every attribute, so r lacks that tuple: the join of the projections is more than "
                "r, and the decomposition loses information."});
  if (e.dependencies.empty()) return;
  if (!x.listed) {
    doc.push_back(paragraph{"r satisfies every dependency: checked for each of the " +
                            counted(e.dependencies.size(), "dependency", "dependencies") + "."});
    return;
  }
  doc.push_back(paragraph{"r satisfies every dependency:"});
  item_list why;
  for (int32_t d = 0; d < static_cast<int32_t>(e.dependencies.size()); ++d)
    why.items.push_back(satisfied_text(e, d, st));
  doc.push_back(std::move(why));
}

std::string outcome_text(const repair& r) {
  return std::string(r.lossless ? "lossless" : "still not lossless") + ", and the dependencies are " +
         (r.preserved ? "preserved" : "not preserved");
}

void repair_blocks(const explanation& e, const style& st, std::vector<block>& doc) {
  doc.push_back(
      paragraph{"Each was checked: the decomposition with its sub-schemas added chased again, and the "
                "preservation test run again."});
  item_list items;
  for (const repair& r : e.repairs.repairs) {
    std::vector<std::string> added;
    for (const std::vector<int32_t>& schema : r.add) added.push_back(set_text(e, schema, st));
    switch (r.kind) {
      case repair_kind::preserve:
        items.items.push_back("Preserve: add " + and_list(added) +
                              ", a sub-schema for each dependency that is not preserved and a key if still "
                              "needed: " +
                              outcome_text(r) + ".");
        break;
      case repair_kind::key:
        items.items.push_back("Key: add the key " + and_list(added) + ": " + outcome_text(r) + ".");
        break;
      case repair_kind::minimal:
        items.items.push_back("Minimal: add " + and_list(added) +
                              ", from which no name can be left out: " + outcome_text(r) + ".");
        break;
    }
  }
  // Lossy with a key in a sub-schema: the dependencies cannot all be
  // preserved then, and that is why the key does not help.
  if (e.key_in_subschema >= 0 && !e.not_preserved.empty())
    items.items.push_back(
        "Key: sub-schema " + std::to_string(e.key_in_subschema + 1) + " " +
        set_text(e, e.cx.columns.empty() ? std::vector<int32_t>{} : e.cx.columns[e.key_in_subschema], st) +
        " holds a key already, yet the decomposition is lossy: a sub-schema holding a key makes "
        "it lossless only when the dependencies are preserved, and here they are not.");
  if (e.repairs.minimal_skipped)
    items.items.push_back(
        "Minimal: not worked out for an exercise this large (it chases once per attribute).");
  doc.push_back(std::move(items));
}

void join_blocks(const explanation& e, const style& st, std::vector<block>& doc);
void key_blocks(const explanation& e, const style& st, std::vector<block>& doc);

void join_blocks(const explanation& e, const style& st, std::vector<block>& doc) {
  doc.push_back(heading{doc_part::initial});
  doc.push_back(tableau_table(e, e.initial, st));

  doc.push_back(heading{doc_part::steps});
  const std::vector<step_words> words = words_for_steps(e, st);
  size_t next = 0;
  for (int32_t pass = 1; pass <= e.chase.passes; ++pass) {
    item_list steps;
    for (; next < e.chase.steps.size() && e.chase.steps[next].pass == pass; ++next)
      steps.items.push_back(step_text(e, e.chase.steps[next], words[e.chase.steps[next].dependency], st));
    if (steps.items.empty()) {
      doc.push_back(paragraph{"Pass " + std::to_string(pass) + " changes nothing, so the tableau is final."});
      continue;
    }
    doc.push_back(paragraph{"Pass " + std::to_string(pass) + ":"});
    doc.push_back(std::move(steps));
  }

  doc.push_back(heading{doc_part::final_tableau});
  doc.push_back(tableau_table(e, e.final_tableau, st));
  if (e.lossless_rows.empty())
    doc.push_back(paragraph{"No row is " + st.symbol(0) + " in every attribute."});
  else
    doc.push_back(paragraph{(e.lossless_rows.size() == 1 ? "Row " : "Rows ") + numbers_text(e.lossless_rows) +
                            (e.lossless_rows.size() == 1 ? " is " : " are ") + st.symbol(0) +
                            " in every attribute."});

  if (!e.lossless) {
    doc.push_back(heading{doc_part::counterexample});
    if (e.cx.checked && !e.rows.empty())
      counterexample_blocks(e, st, doc);
    else
      doc.push_back(paragraph{counterexample_text(e, st.symbol(0))});
  }
}

void key_blocks(const explanation& e, const style& st, std::vector<block>& doc) {
  doc.push_back(heading{doc_part::key});
  doc.push_back(paragraph{key_text(e, st.name)});
  if (!e.lossless && e.key_checked) {
    doc.push_back(heading{doc_part::repairs});
    repair_blocks(e, st, doc);
  }
}

}  // namespace

void shorten_lists(std::vector<block>& doc, size_t most) {
  for (block& b : doc) {
    auto* l = std::get_if<item_list>(&b);
    if (!l || l->items.size() <= most) continue;
    const size_t left_out = l->items.size() - most;
    l->items.resize(most);
    l->marks.resize(most);
    l->items.push_back("and " + with_thousands(static_cast<int64_t>(left_out)) +
                       " more, which lossless-explain lists in full");
    l->marks.push_back({"more", 0});
  }
}

std::vector<block> document(const answered& x, const style& st) {
  const explanation& e = x.value;
  std::vector<block> doc;
  doc.push_back(heading{doc_part::verdict});
  doc.push_back(paragraph{st.verdict + (e.lossless ? " (lossless)" : " (not lossless)")});

  doc.push_back(heading{doc_part::columns});
  std::vector<std::string> columns;
  name_list attr(e.columns.begin(), e.columns.begin() + e.attributes);
  name_list extra(e.columns.begin() + e.attributes, e.columns.end());
  columns.push_back("attribute list: " + (attr.empty() ? std::string("none") : names_text(attr, st.name)));
  if (!extra.empty())
    columns.push_back("in no sub-schema, chased but not judged: " + names_text(extra, st.name));
  doc.push_back(item_list{columns, {}});

  doc.push_back(heading{doc_part::rows});
  item_list rows;
  for (size_t r = 0; r < e.rows.size(); ++r)
    rows.items.push_back(std::to_string(r + 1) + ": " + names_text(e.rows[r], st.name));
  if (rows.items.empty()) rows.items.push_back("none");
  doc.push_back(rows);

  doc.push_back(heading{doc_part::dependencies});
  item_list deps;
  for (size_t d = 0; d < e.dependencies.size(); ++d)
    deps.items.push_back(dependency_number(static_cast<int32_t>(d)) + " " +
                         dependency_text(e.dependencies[d], st.name, st.arrow) + " (line " +
                         std::to_string(e.dependencies[d].line) + ")");
  if (deps.items.empty()) deps.items.push_back("none");
  doc.push_back(deps);

  if (!e.warnings.empty()) {
    doc.push_back(heading{doc_part::warnings});
    item_list warnings;
    for (const warning& w : e.warnings)
      warnings.items.push_back("line " + std::to_string(w.line) + ": " + st.text(w.text));
    doc.push_back(warnings);
  }

  answer_blocks(x, st, doc);
  if (e.sections.join) join_blocks(e, st, doc);
  if (e.sections.preservation) {
    doc.push_back(heading{doc_part::preservation});
    doc.push_back(paragraph{preservation_text(e, st.name, st.arrow)});
  }
  if (e.sections.join) key_blocks(e, st, doc);
  workbench_blocks(e, st, doc);
  return doc;
}

}  // namespace lossless
