// "At a glance": each answer of the exercise on one line, before the
// details, from the same checked facts the details show, so the summary
// can never say more than they do.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "document.h"
#include "phrases.h"
#include "workbench_sentences.h"

namespace lossless {

namespace {

std::string preservation_line(const explanation& e, const style& st) {
  if (e.dependencies.empty()) return say(phrase::summary_nothing_to_preserve);
  if (e.not_preserved.empty()) return say(phrase::summary_preserved);
  std::vector<std::string> lost;
  for (int32_t d : e.not_preserved) lost.push_back(dependency_text(e.dependencies[d], st.name, st.arrow));
  return say(phrase::summary_not_preserved, {{"dependencies", joined(lost, "; ", "; ")}});
}

std::string keys_line(const explanation& e, const style& st) {
  const key_list& keys = e.workbench.keys.keys;
  std::vector<std::string> listed;
  for (const column_set& k : keys.keys) listed.push_back(set_names(e, k, st.name));
  return say(keys.complete ? phrase::summary_keys : phrase::summary_keys_stopped,
             {{"keys", joined(listed, "; ", "; ")}});
}

std::string cover_line(const explanation& e, const style& st) {
  std::vector<std::string> result;
  for (const column_dependency& d : e.workbench.cover.result)
    result.push_back(column_dependency_text(e, d, st.name, st.arrow));
  return say(phrase::summary_cover,
             {{"dependencies", result.empty() ? say(phrase::none) : joined(result, "; ", "; ")}});
}

std::string form_of(const schema_analysis& a, std::string_view schema) {
  return say(form_is_proven(a) ? phrase::summary_schema_form : phrase::summary_schema_form_at_least,
             {{"schema", schema}, {"form", form_name(a.form)}});
}

std::string forms_line(const explanation& e) {
  std::vector<std::string> forms;
  forms.push_back(form_of(e.workbench.schema, whole_relation_label(e)));
  for (size_t r = 0; r < e.workbench.subschemas.size(); ++r)
    if (!row_is_whole(e, r)) forms.push_back(form_of(e.workbench.subschemas[r], "R" + std::to_string(r + 1)));
  return say(phrase::summary_forms, {{"forms", joined(forms, "; ", "; ")}});
}

// What the summary says of a design that loses lost: for the BCNF design,
// also whether a search showed that no BCNF design can do better.
std::string loses_text(const explanation& e, const checked_design& d, const std::string& lost) {
  const std::optional<preserving_outcome>& search = e.workbench.preserving_search;
  if (&d != &e.workbench.bcnf || !search) return say(phrase::summary_design_loses, {{"lost", lost}});
  switch (*search) {
    case preserving_outcome::none_exists:
      return say(phrase::summary_design_loses_unavoidably, {{"lost", lost}});
    case preserving_outcome::stopped:
      return say(phrase::summary_design_loses_search_stopped, {{"lost", lost}});
    case preserving_outcome::found:
      break;
  }
  return say(phrase::summary_design_loses, {{"lost", lost}});
}

std::string design_line(const explanation& e, const checked_design& d, const char* form, const style& st) {
  std::vector<std::string> schemas;
  for (const column_set& s : d.schemas) schemas.push_back(set_names(e, s, st.name));
  const std::string listed = joined(schemas, "; ", "; ");
  if (!d.written) return say(phrase::summary_design_unchecked, {{"form", form}, {"schemas", listed}});
  std::string preserved = say(phrase::summary_design_preserving);
  if (!d.preserved) {
    std::vector<std::string> lost;
    for (int32_t k : d.lost)
      lost.push_back(column_dependency_text(e, e.workbench.basis[k], st.name, st.arrow));
    preserved = loses_text(e, d, joined(lost, "; ", "; "));
  }
  return say(d.lossless ? phrase::summary_design_lossless : phrase::summary_design_lossy,
             {{"form", form}, {"schemas", listed}, {"preserved", preserved}});
}

}  // namespace

void summary_blocks(const explanation& e, const style& st, std::vector<block>& doc) {
  item_list lines;
  lines.items.push_back(say(phrase::summary_join,
                            {{"verdict", say(e.lossless ? phrase::verdict_lossless : phrase::verdict_lossy,
                                             {{"verdict", st.verdict}})}}));
  if (e.sections.preservation) lines.items.push_back(preservation_line(e, st));
  const design_sections& s = e.sections.design;
  if (s.keys) lines.items.push_back(keys_line(e, st));
  if (s.cover) lines.items.push_back(cover_line(e, st));
  if (s.forms) lines.items.push_back(forms_line(e));
  if (s.design && e.attributes > 0) {
    lines.items.push_back(design_line(e, e.workbench.third_nf, "3NF", st));
    lines.items.push_back(design_line(e, e.workbench.bcnf, "BCNF", st));
  }
  // Made in place: GCC 12 takes the moved-from temporary of a push_back
  // here for one read uninitialized (-Wmaybe-uninitialized).
  doc.emplace_back(std::in_place_type<heading>, heading{doc_part::summary});
  doc.push_back(std::move(lines));
}

void keep_summary(std::vector<block>& doc) {
  const auto after = std::find_if(doc.begin(), doc.end(), [](const block& b) {
    const heading* h = std::get_if<heading>(&b);
    return h && h->part != doc_part::reading && h->part != doc_part::summary;
  });
  doc.erase(after, doc.end());
}

}  // namespace lossless
