/*
 * Turns a finished explanation into named JSON members, in a fixed order, for the sections it asks
 * for. One writer serves the whole call: it changes column indices into UTF-8 names and gathers
 * the cited closures in a single array. Key proofs and cover steps refer to a closure by its index
 * there, so keys are written before the cover and the array is taken after both. Nothing is
 * computed anew here; the helpers only reshape results that the explanation already holds.
 */
#include "workbench_json.h"

#include "utf8_names.h"
#include "workbench_sentences.h"

namespace {

using json = nlohmann::ordered_json;

// Keeps a reference to the explanation, which must outlive the writer. Its only changing state is
// the closure array, so copies of a writer would number their closures apart.
class writer {
 public:
  explicit writer(const explanation& e) : e_(e) {}

  json names(const column_set& columns) const {
    json list = json::array();
    for (int32_t c : columns) list.push_back(utf8_name(e_.columns[c]));
    return list;
  }
  json dependency(const column_dependency& d) const {
    return {{"left", names(d.left)}, {"right", names(d.right)}};
  }
  json dependencies(const std::vector<column_dependency>& deps) const {
    json list = json::array();
    for (const column_dependency& d : deps) list.push_back(dependency(d));
    return list;
  }
  json sets(const std::vector<column_set>& sets) const {
    json list = json::array();
    for (const column_set& s : sets) list.push_back(names(s));
    return list;
  }
  // Adds c to `closures` and answers its index there.
  size_t cite(const traced_closure& c) {
    // A closure cited twice is stored twice, since no earlier entry is looked up; an index
    // therefore depends only on how many citations came before.
    json steps = json::array();
    for (const closure_step& s : c.steps)
      steps.push_back({{"dependency", dependency(s.by)}, {"adds", names(s.added)}});
    closures_.push_back(
        {{"of", names(c.of)}, {"closure", names(c.closure)}, {"steps", steps}, {"complete", c.complete}});
    return closures_.size() - 1;
  }
  // Leaves the array moved from, so a later cite() would start again at 0 and clash with the
  // indices already written. Call it once, after the last citation.
  json take_closures() { return std::move(closures_); }

  std::string show(std::string_view name) const { return person_name(name, utf8_name); }

 private:
  const explanation& e_;
  json closures_ = json::array();
};

// The switch has no default, so a compiler that checks enum switches can point out a new kind; the
// empty name is for a value outside the cases.
const char* kind_name(cover_step_kind kind) {
  switch (kind) {
    case cover_step_kind::split:
      return "split";
    case cover_step_kind::trivial:
      return "trivial";
    case cover_step_kind::extraneous:
      return "extraneous";
    case cover_step_kind::redundant:
      return "redundant";
    case cover_step_kind::merged:
      return "merged";
  }
  return "";
}

// The label is how the violation sentences refer to this schema, such as R1 or the attribute list.
json analysis_json(const explanation& e, writer& w, const schema_analysis& a, const std::string& label) {
  const show_name show = [&](std::string_view n) { return w.show(n); };
  json violations = json::array();
  for (const form_violation& v : a.violations)
    violations.push_back({{"dependency", w.dependency(v.dependency)},
                          {"form", form_name(v.form)},
                          {"reason", violation_reason(e, v, label, show)}});
  return {{"names", w.names(a.names)},
          {"dependencies", w.dependencies(a.dependencies)},
          {"keys", w.sets(a.keys.keys)},
          {"keys_complete", a.keys.complete},
          {"prime", w.names(a.prime)},
          {"nonprime", w.names(a.nonprime)},
          {"normal_form", form_name(a.form)},
          {"violations", violations},
          {"complete", a.complete}};
}

json design_json(const explanation& e, const writer& w, const checked_design& d) {
  json lost = json::array();
  // Lost dependencies come as positions in the workbench's basis and are written out in full, so a
  // reader need not look them up.
  for (int32_t k : d.lost) lost.push_back(w.dependency(e.workbench.basis[k]));
  json forms = json::array();
  for (normal_form f : d.forms) forms.push_back(form_name(f));
  // For a design that was not written, lossless and preserved are null rather than false, so that
  // "not judged" can be told from "failed". The json() around both branches gives the conditional
  // one type.
  return {{"schemas", w.sets(d.schemas)},
          {"input_text", utf8_name(d.input_text)},
          {"written", d.written},
          {"lossless", d.written ? json(d.lossless) : json(nullptr)},
          {"preserved", d.written ? json(d.preserved) : json(nullptr)},
          {"lost", lost},
          {"normal_forms", forms},
          {"forms_complete", d.forms_complete}};
}

}  // namespace

std::vector<std::pair<std::string, json>> workbench_json_members(const explanation& e) {
  std::vector<std::pair<std::string, json>> members;
  const design_sections& s = e.sections.design;
  const workbench_report& r = e.workbench;
  writer w(e);
  json keys, cover, forms_rows, forms_schema, design;
  if (s.keys) {
    json proofs = json::array();
    // Proofs run parallel to the keys, one per key at the same index. As the first citations, they
    // take closures 0, 1 and so on.
    for (size_t k = 0; k < r.keys.keys.keys.size(); ++k)
      proofs.push_back({{"closure", w.cite(r.keys.proofs[k].closure)},
                        {"missing_without", w.sets(r.keys.proofs[k].missing_without)}});
    members.emplace_back("keys", w.sets(r.keys.keys.keys));
    members.emplace_back("keys_complete", r.keys.keys.complete);
    members.emplace_back("key_proofs", proofs);
    members.emplace_back("prime", w.names(r.keys.prime));
    members.emplace_back("nonprime", w.names(r.keys.nonprime));
    members.emplace_back("in_every_key", w.names(r.keys.in_every_key));
    members.emplace_back("in_no_key", w.names(r.keys.in_no_key));
  }
  if (s.cover) {
    json steps = json::array();
    for (const cover_step& step : r.cover.steps) {
      // Only these two kinds rest on a closure; the others get null and use up no index. After two
      // keys, the steps split, extraneous, redundant cite null, 2 and 3.
      const bool cites = step.kind == cover_step_kind::extraneous || step.kind == cover_step_kind::redundant;
      steps.push_back({{"kind", kind_name(step.kind)},
                       {"before", w.dependencies(step.before)},
                       {"after", w.dependencies(step.after)},
                       {"source", step.source < 0 ? json(nullptr) : json(step.source)},
                       {"name", step.name < 0 ? json(nullptr) : json(utf8_name(e.columns[step.name]))},
                       {"closure", cites ? json(w.cite(step.why)) : json(nullptr)}});
    }
    members.emplace_back("cover", json{{"steps", steps}, {"result", w.dependencies(r.cover.result)}});
  }
  if (s.forms) {
    json rows = json::array();
    // Labels count from 1, so the sub-schema at index 0 is R1.
    for (size_t i = 0; i < r.subschemas.size(); ++i)
      rows.push_back(analysis_json(e, w, r.subschemas[i], "R" + std::to_string(i + 1)));
    members.emplace_back("subschemas", rows);
    members.emplace_back("schema", analysis_json(e, w, r.schema, "the attribute list"));
  }
  if (s.design && e.attributes > 0) {
    json third = design_json(e, w, r.third_nf);
    // A negative key_schema means none and becomes null; 0 is a real index and stays a number.
    third["key_schema"] = r.third_nf_plan.key_schema < 0 ? json(nullptr) : json(r.third_nf_plan.key_schema);
    third["dropped"] = w.sets(r.third_nf_plan.dropped);
    json bcnf = design_json(e, w, r.bcnf);
    json tree = json::array();
    // The explicit json::array matters for parts: a plain brace list of two parts with two names
    // each, say [A,B] and [A,C], would be taken for key and value pairs and become an object.
    for (const bcnf_split& split : r.bcnf_plan.tree)
      tree.push_back({{"schema", w.names(split.schema)},
                      {"violation", w.dependency(split.violation)},
                      {"parts", json::array({w.names(split.left_part), w.names(split.right_part)})}});
    bcnf["tree"] = tree;
    bcnf["complete"] = r.bcnf_plan.complete;
    members.emplace_back("design",
                         json{{"basis", w.dependencies(r.basis)}, {"third_nf", third}, {"bcnf", bcnf}});
  }
  // Inserted in front although filled last, because the indices in the later members point into
  // it. It is present, perhaps empty, whenever either section is.
  if (s.keys || s.cover) members.insert(members.begin(), {"closures", w.take_closures()});
  // Tests the count of answer lines, not the judged claims, so the member can be an empty array. A
  // claim without a verdict has right as null.
  if (e.answer_lines > 0) {
    const show_name show = [&](std::string_view n) { return w.show(n); };
    json answer = json::array();
    for (const judged_claim& c : e.answer)
      answer.push_back({{"line", c.line},
                        {"claim", utf8_name(c.text)},
                        {"word", answer_word_name(c.word)},
                        {"right", c.right ? json(*c.right) : json(nullptr)},
                        {"why", c.why(show, " -> ")}});
    members.emplace_back("answer", answer);
  }
  return members;
}
