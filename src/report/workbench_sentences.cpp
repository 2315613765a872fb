#include "workbench_sentences.h"

namespace lossless {

std::string set_names(const explanation& e, const column_set& columns, const show_name& show) {
  if (columns.empty()) return "no name";
  std::string text;
  for (size_t k = 0; k < columns.size(); ++k) text += (k ? ", " : "") + show(e.columns[columns[k]]);
  return text;
}

std::string column_dependency_text(const explanation& e, const column_dependency& d, const show_name& show,
                                   std::string_view arrow) {
  return set_names(e, d.left, show) + std::string(arrow) + set_names(e, d.right, show);
}

std::string closure_steps_text(const explanation& e, const traced_closure& c, const show_name& show,
                               std::string_view arrow) {
  std::vector<std::string> steps;
  for (const closure_step& s : c.steps)
    steps.push_back(column_dependency_text(e, s.by, show, arrow) + " adds " + set_names(e, s.added, show));
  return steps.empty() ? "nothing added" : joined(steps, ", then ", ", then ");
}

std::string closure_text(const explanation& e, const traced_closure& c, const show_name& show,
                         std::string_view arrow) {
  // A proof's closure is the part it needs, so it "holds" those names.
  return "(" + set_names(e, c.of, show) + ")+ " + (c.complete ? "= {" : "holds {") +
         set_names(e, c.closure, show) + "} (" + closure_steps_text(e, c, show, arrow) + ")";
}

std::string violation_reason(const explanation& e, const form_violation& v, std::string_view schema,
                             const show_name& show) {
  const std::string x = set_names(e, v.dependency.left, show), a = set_names(e, v.dependency.right, show);
  switch (v.form) {
    case normal_form::boyce_codd:
      return x + " is not a superkey of " + std::string(schema);
    case normal_form::third:
      return x + " is not a superkey of " + std::string(schema) + ", and " + a + " is not prime";
    case normal_form::second:
      return a + " is not prime and depends on " + x + ", part of the key " + set_names(e, v.key, show);
    case normal_form::first:
      break;
  }
  return "";
}

std::string key_proof_text(const explanation& e, const column_set& key, const key_proof& proof,
                           const show_name& show, std::string_view arrow) {
  std::vector<std::string> without;
  for (size_t k = 0; k < key.size(); ++k)
    without.push_back("without " + show(e.columns[key[k]]) + " it lacks " +
                      set_names(e, proof.missing_without[k], show));
  std::string text = closure_text(e, proof.closure, show, arrow) + ", every attribute";
  if (!without.empty()) text += "; minimal: " + joined(without, ", ", ", ");
  return text;
}

std::string keys_limit_text(const key_list& keys) {
  if (keys.complete) return "";
  const std::string n = std::to_string(keys.keys.size());
  return "At least " + n + " keys; listing stopped at " + n +
         ". The prime and non-prime names, and the 3NF and 2NF tests of the attribute list, may be "
         "incomplete "
         "as a result, and say so where they are.";
}

std::string cover_step_text(const explanation& e, const cover_step& step, const show_name& show,
                            std::string_view arrow) {
  auto dep = [&](const column_dependency& d) { return column_dependency_text(e, d, show, arrow); };
  std::vector<std::string> parts;
  switch (step.kind) {
    case cover_step_kind::split:
      for (const column_dependency& d : step.after) parts.push_back(dep(d));
      return "Split " + dependency_number(step.source) + " " + dep(step.before[0]) + " into " +
             joined(parts, ", ", " and ");
    case cover_step_kind::trivial:
      return "Drop " + dep(step.before[0]) + " from " + dependency_number(step.source) +
             ": trivial, its right side is in its left side";
    case cover_step_kind::extraneous:
      return "In " + dep(step.before[0]) + ", " + show(e.columns[step.name]) + " is extraneous, since (" +
             set_names(e, step.why.of, show) + ")+ already holds " +
             set_names(e, step.before[0].right, show) + " (" + closure_steps_text(e, step.why, show, arrow) +
             "); it becomes " + dep(step.after[0]);
    case cover_step_kind::redundant:
      if (step.source >= 0)
        return dep(step.before[0]) + " is redundant: it is given again, in " +
               dependency_number(step.source) + ", and that copy still gives " +
               set_names(e, step.before[0].right, show) + " without it";
      return dep(step.before[0]) + " is redundant: without it, (" + set_names(e, step.why.of, show) +
             ")+ still holds " + set_names(e, step.before[0].right, show) + " (" +
             closure_steps_text(e, step.why, show, arrow) + ")";
    case cover_step_kind::merged:
      for (const column_dependency& d : step.before) parts.push_back(dep(d));
      return "Merge " + joined(parts, ", ", " and ") + " into " + dep(step.after[0]);
  }
  return "";
}

std::string design_check_text(const explanation& e, const checked_design& d, const char* form,
                              bool must_preserve, const show_name& show, std::string_view arrow) {
  if (!d.written)
    return "Not checked: a name cannot be written in the input format (it is empty, or holds a comma, a "
           "hyphen, a greater-than sign or a line end), so this design is not offered as a file.";
  std::vector<std::string> found;
  found.push_back(d.lossless ? "lossless (the chase on the file below)"
                             : "NOT lossless (the chase on the file below)");
  if (d.preserved) {
    found.push_back("preserves every dependency it starts from");
  } else {
    std::vector<std::string> lost;
    for (int32_t k : d.lost) lost.push_back(column_dependency_text(e, e.workbench.basis[k], show, arrow));
    found.push_back(std::string(must_preserve ? "NOT preserving: " : "does not preserve ") +
                    joined(lost, ", ", " and "));
  }
  size_t in_form = 0;
  for (normal_form f : d.forms)
    in_form += f >= (std::string_view(form) == "BCNF" ? normal_form::boyce_codd : normal_form::third);
  if (in_form == d.forms.size())
    found.push_back("every schema in " + std::string(form));
  else
    found.push_back(std::to_string(d.forms.size() - in_form) + " of " + std::to_string(d.forms.size()) +
                    " schemas not proven in " + form +
                    (d.forms_complete ? "" : " (a limit stopped the test)"));
  return "Checked: " + joined(found, "; ", "; ") + ".";
}

}  // namespace lossless
