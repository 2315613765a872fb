// The workbench's sections in the human formats: keys, the canonical
// cover, the normal forms and the two designs. Every sentence comes from
// workbench_sentences.h, so the formats and the JSON say the same.
#include "document.h"
#include "workbench_sentences.h"

namespace lossless {

namespace {

std::string row_label(int32_t r) { return "R" + std::to_string(r + 1); }

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

std::string keys_text(const explanation& e, const key_list& keys, const style& st) {
  std::vector<std::string> listed;
  for (const column_set& k : keys.keys) listed.push_back(set_names(e, k, st.name));
  std::string text;
  for (size_t k = 0; k < listed.size(); ++k) text += (k ? "; " : "") + listed[k];
  return text + (keys.complete ? "" : " (listing stopped at " + std::to_string(keys.keys.size()) + ")");
}

std::string dependencies_text(const explanation& e, const std::vector<column_dependency>& deps,
                              const style& st) {
  if (deps.empty()) return "none";
  std::string text;
  for (size_t k = 0; k < deps.size(); ++k)
    text += (k ? "; " : "") + column_dependency_text(e, deps[k], st.name, st.arrow);
  return text;
}

void keys_section(const explanation& e, const style& st, std::vector<block>& doc) {
  const key_report& k = e.workbench.keys;
  doc.push_back(heading{doc_part::keys});
  item_list keys;
  for (size_t i = 0; i < k.keys.keys.size(); ++i)
    keys.items.push_back(set_names(e, k.keys.keys[i], st.name) + ": " +
                         key_proof_text(e, k.keys.keys[i], k.proofs[i], st.name, st.arrow));
  doc.push_back(keys);
  if (!k.keys.complete) doc.push_back(paragraph{keys_limit_text(k.keys)});
  item_list facts;
  facts.items.push_back("in every key (on no right side of the cover): " +
                        set_names(e, k.in_every_key, st.name));
  facts.items.push_back("in no key (on a right side, on no left side): " +
                        set_names(e, k.in_no_key, st.name));
  facts.items.push_back("prime: " + set_names(e, k.prime, st.name));
  facts.items.push_back("non-prime: " + set_names(e, k.nonprime, st.name) +
                        (k.keys.complete ? "" : " (only those proven in no key)"));
  doc.push_back(facts);
}

void cover_section(const explanation& e, const style& st, std::vector<block>& doc) {
  const canonical_cover& c = e.workbench.cover;
  doc.push_back(heading{doc_part::cover});
  item_list steps;
  for (const cover_step& step : c.steps) steps.items.push_back(cover_step_text(e, step, st.name, st.arrow));
  if (steps.items.empty()) steps.items.push_back("every dependency is kept as it is");
  doc.push_back(paragraph{"Steps:"});
  doc.push_back(steps);
  doc.push_back(paragraph{"Result:"});
  item_list result;
  for (const column_dependency& d : c.result)
    result.items.push_back(column_dependency_text(e, d, st.name, st.arrow));
  if (result.items.empty()) result.items.push_back("none");
  doc.push_back(result);
  doc.push_back(
      paragraph{"A cover is not unique: another canonical cover, found in another order, can be just as "
                "right."});
}

void analysis_blocks(const explanation& e, const schema_analysis& a, const std::string& label,
                     const style& st, std::vector<block>& doc) {
  std::string title = label + " (" + set_names(e, a.names, st.name) + "): " + form_name(a.form);
  // A violation of the next form up proves the form, whatever a limit
  // left unlisted.
  const bool proven =
      a.form == normal_form::boyce_codd ||
      (!a.violations.empty() && static_cast<int>(a.violations.back().form) == static_cast<int>(a.form) + 1);
  if (!a.complete)
    title += proven ? " (a limit stopped the listing, but the violation below proves the form)"
                    : " at least; a limit stopped the work, so this is the best form proven";
  doc.push_back(paragraph{title});
  item_list items;
  items.items.push_back("dependencies: " + dependencies_text(e, a.dependencies, st));
  items.items.push_back("keys: " + keys_text(e, a.keys, st));
  for (const form_violation& v : a.violations)
    items.items.push_back(std::string("not ") + form_name(v.form) + ": " +
                          column_dependency_text(e, v.dependency, st.name, st.arrow) + ", since " +
                          violation_reason(e, v, label, st.name));
  doc.push_back(items);
}

void forms_section(const explanation& e, const style& st, std::vector<block>& doc) {
  doc.push_back(heading{doc_part::forms});
  for (size_t r = 0; r < e.workbench.subschemas.size(); ++r)
    analysis_blocks(e, e.workbench.subschemas[r], row_label(static_cast<int32_t>(r)), st, doc);
  analysis_blocks(e, e.workbench.schema, "the attribute list", st, doc);
}

void design_blocks(const explanation& e, const checked_design& d, const style& st, std::vector<block>& doc) {
  item_list schemas;
  for (size_t s = 0; s < d.schemas.size(); ++s)
    schemas.items.push_back(set_names(e, d.schemas[s], st.name) +
                            (s < d.forms.size() ? std::string(" (") + form_name(d.forms[s]) + ")" : ""));
  doc.push_back(schemas);
  doc.push_back(paragraph{design_check_text(e, d, &d == &e.workbench.bcnf ? "BCNF" : "3NF",
                                            &d == &e.workbench.third_nf, st.name, st.arrow)});
  if (!d.written) return;
  doc.push_back(paragraph{"As an input file for lossless:"});
  doc.push_back(code_block{lines_of(d.input_text)});
}

void design_section(const explanation& e, const style& st, std::vector<block>& doc) {
  const workbench_report& w = e.workbench;
  if (e.attributes == 0) return;
  doc.push_back(heading{doc_part::third_nf});
  doc.push_back(paragraph{"From the canonical cover: one schema per left side with its right side" +
                          std::string(w.third_nf_plan.key_schema >= 0 ? ", and a key as a schema of its own, "
                                                                        "since no schema holds one"
                                                                      : "; a schema holds a key already") +
                          "."});
  for (const column_set& s : w.third_nf_plan.dropped)
    doc.push_back(paragraph{set_names(e, s, st.name) + " is dropped: another schema holds it."});
  design_blocks(e, w.third_nf, st, doc);

  doc.push_back(heading{doc_part::bcnf});
  doc.push_back(
      paragraph{"Each split takes the first dependency of the cover, in its order, whose left side X "
                "is not a superkey of the schema R (failing that, the first the projection onto R "
                "gives) and splits R into X+ and R - (X+ - X)."});
  item_list tree;
  for (const bcnf_split& s : w.bcnf_plan.tree)
    tree.items.push_back(set_names(e, s.schema, st.name) + " on " +
                         column_dependency_text(e, s.violation, st.name, st.arrow) + ": " +
                         set_names(e, s.left_part, st.name) + " and " + set_names(e, s.right_part, st.name));
  if (tree.items.empty()) tree.items.push_back("no split: the attribute list is in BCNF");
  doc.push_back(tree);
  if (!w.bcnf_plan.complete)
    doc.push_back(
        paragraph{"A limit stopped the search for violations, so some schemas are not proven in BCNF."});
  design_blocks(e, w.bcnf, st, doc);
}

}  // namespace

void answer_blocks(const answered& x, const style& st, std::vector<block>& doc) {
  if (!x.has_answer()) return;
  doc.push_back(heading{doc_part::answer});
  item_list claims;
  for (const judged_claim& c : x.answer) {
    claims.marks.push_back({!c.right ? "unjudged" : *c.right ? "right" : "wrong", c.line});
    claims.items.push_back("line " + std::to_string(c.line) + ", " + st.text(c.text) + ": " +
                           (!c.right   ? "not judged"
                            : *c.right ? "right"
                                       : "wrong") +
                           " (" + c.why(st.name, st.arrow) + ")");
  }
  if (claims.items.empty()) claims.items.push_back("no claim could be read; see the warnings");
  doc.push_back(claims);
  doc.push_back(paragraph{std::to_string(x.right()) + " of " + std::to_string(x.answer.size()) +
                          " claims right. Each is judged on its own meaning: a cover, a key list or a design "
                          "that differs from the tool's can be just as right."});
}

void workbench_blocks(const explanation& e, const style& st, std::vector<block>& doc) {
  const design_sections& s = e.sections.design;
  if (!(s.keys || s.cover || s.forms || s.design)) return;
  if (e.workbench.has_extra_names) {
    doc.push_back(heading{doc_part::extra_names});
    doc.push_back(
        paragraph{"They take part in every closure below, but are in no key, schema or design: the "
                  "relation is the attribute list, and what holds on it is the closure's projection "
                  "onto it."});
  }
  std::vector<block> part;
  if (s.keys) keys_section(e, st, part);
  if (s.cover) cover_section(e, st, part);
  if (s.forms) forms_section(e, st, part);
  if (s.design) design_section(e, st, part);
  // The order of names is said once, under the first heading.
  for (size_t b = 0; b < part.size(); ++b) {
    doc.push_back(std::move(part[b]));
    if (b == 0)
      doc.push_back(
          paragraph{"Names are listed in the attribute list's order (the columns' order), here and below."});
  }
}

}  // namespace lossless
