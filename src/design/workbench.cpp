/*
 * Works out keys, a canonical cover, normal forms and checked 3NF and BCNF designs from one set of
 * dependencies. work_out fills the report in a fixed order: closure and cover, then the basis,
 * then the keys, then the designs, each step reading what the earlier ones left in the report. A
 * planned design counts for nothing until check_design has written it out, read it back and tested
 * it. The closure f counts its own work, and a forms_budget measures the analyses against that
 * counter.
 */
#include "workbench.h"

#include <algorithm>

#include "projection.h"
#include "reader.h"

namespace lossless {

namespace {

column_set first_columns(int32_t count) {
  column_set columns(count);
  for (int32_t c = 0; c < count; ++c) columns[c] = c;
  return columns;
}

// Shares max_forms_work among the analyses in the order they ask.
class forms_budget {
 public:
  // Whatever f.work() already shows is not charged. f is held by reference, so it must outlive the
  // budget.
  explicit forms_budget(const dependency_closure& f) : f_(f), end_(f.work() + max_forms_work) {}
  schema_analysis analyse(const column_set& schema) const {
    // Once the work has passed end_, a later analysis gets a limit of 0, not a negative one.
    const int64_t left = std::max<int64_t>(end_ - f_.work(), 0);
    return analyse_subschema(f_, schema, std::min(left, max_projection_work));
  }

 private:
  const dependency_closure& f_;
  int64_t end_;
};

key_report report_keys(const dependency_closure& f, const column_set& attributes,
                       const std::vector<column_dependency>& basis, bool basis_complete) {
  key_report r;
  r.keys = candidate_keys(f, attributes, basis, basis_complete);
  for (const column_set& key : r.keys.keys) {
    key_proof& proof = r.proofs.emplace_back();
    proof.closure = f.trace(key);
    // Subtracting from attributes leaves out extra names that the closure reaches. What remains
    // shows that b cannot be spared from the key.
    for (int32_t b : key)
      proof.missing_without.push_back(
          set_difference(attributes, make_set(f.closure(set_difference(key, {b})))));
    r.prime = set_union(r.prime, key);
  }
  column_set left, right;
  for (const column_dependency& d : basis) {
    left = set_union(left, d.left);
    // A column on both sides of one dependency is not derived by it, so it does not count as a
    // right side here. With A->B; B->C, left becomes A,B and right B,C: A is in every key and C in
    // none.
    right = set_union(right, set_difference(d.right, d.left));
  }
  r.in_every_key = set_difference(attributes, right);
  // A basis cut short may lack the very dependency that has the column on its left, so nothing is
  // claimed then.
  if (basis_complete) r.in_no_key = set_difference(set_intersection(right, attributes), left);
  // Absence from the listed keys proves a column nonprime only if the listing ran to its end.
  r.nonprime = r.keys.complete ? set_difference(attributes, r.prime) : set_difference(r.in_no_key, r.prime);
  return r;
}

// Reads text back as `lossless` would and answers whether it gives these
// schemas and dependencies, name for name.
bool reads_back(const std::string& text, const std::vector<std::string>& names,
                const std::vector<column_set>& schemas, const std::vector<column_dependency>& dependencies,
                matrix& m) {
  read_decomposition(text, m);
  auto same = [&](const name_list& read, const column_set& columns) {
    // A name with a comma comes back as two names, which this count catches. The columns are
    // compared by name because the reader numbers them itself.
    if (read.size() != columns.size()) return false;
    for (size_t k = 0; k < read.size(); ++k)
      if (read[k] != names[columns[k]]) return false;
    return true;
  };
  const std::vector<name_list> rows = m.get_halmazok();
  if (rows.size() != schemas.size()) return false;
  for (size_t i = 0; i < rows.size(); ++i)
    if (!same(rows[i], schemas[i])) return false;
  const fuggoseg& deps = m.get_fuggosegek();
  if (deps.left_sides().size() != dependencies.size()) return false;
  for (size_t d = 0; d < dependencies.size(); ++d) {
    name_list left, right;
    for (name_id id : deps.left_sides()[d]) left.emplace_back(m.get_names().name(id));
    for (name_id id : deps.right_sides()[d]) right.emplace_back(m.get_names().name(id));
    if (!same(left, dependencies[d].left) || !same(right, dependencies[d].right)) return false;
  }
  return true;
}

checked_design check_design(const std::vector<std::string>& names, std::vector<column_set> schemas,
                            const std::vector<column_dependency>& basis, const forms_budget& budget) {
  checked_design c;
  c.schemas = std::move(schemas);
  c.input_text = input_text(names, c.schemas, basis);
  matrix m;
  c.written = reads_back(c.input_text, names, c.schemas, basis, m);
  // The other results keep their defaults here, so callers must look at written first.
  if (!c.written) return c;
  c.lossless = m.kapcsolas() == lossless_verdict;
  // The closure is built from basis, which the text was just found to match, so the entries of
  // lost are indexes into basis.
  c.lost = not_preserved(closure_of(static_cast<int32_t>(names.size()), basis), c.schemas);
  c.preserved = c.lost.empty();
  for (const column_set& schema : c.schemas) {
    const schema_analysis a = budget.analyse(schema);
    c.forms.push_back(a.form);
    c.forms_complete = c.forms_complete && a.complete;
  }
  return c;
}

// A form from an analysis that ran out of work is not proof, hence the test of forms_complete
// beside the forms themselves.
bool in_bcnf_as_checked(const checked_design& d) {
  return d.written && d.lossless && d.preserved && d.forms_complete &&
         std::all_of(d.forms.begin(), d.forms.end(),
                     [](normal_form f) { return f == normal_form::boyce_codd; });
}

// On a basis that a limit left short, the search could claim what it does
// not prove: it stops instead.
preserving_bcnf search_on(const design_input& input, const workbench_report& r) {
  if (!r.basis_complete) return {};
  return search_preserving_bcnf(input.attributes, r.basis);
}

void choose_bcnf(const design_input& input, workbench_report& r, const forms_budget& budget) {
  // A relation in BCNF already is its own BCNF design, as a textbook
  // leaves it, whatever the 3NF synthesis splits it into.
  const bool whole_in_bcnf = r.bcnf_plan.tree.empty() && r.bcnf_plan.complete;
  if (!whole_in_bcnf && in_bcnf_as_checked(r.third_nf)) {
    r.bcnf_from = bcnf_source::third_nf;
    r.bcnf = r.third_nf;
    return;
  }
  r.bcnf = check_design(input.names, r.bcnf_plan.schemas, r.basis, budget);
  // The search runs only for splits that lose a dependency. With A,C->B,D; B,D->C they give B,C,D
  // and A,B,D and lose the first one, while the search finds A,B,C; A,C,D; B,C,D.
  if (!r.bcnf.written || r.bcnf.preserved) return;
  preserving_bcnf search = search_on(input, r);
  r.preserving_search = search.outcome;
  if (search.outcome != preserving_outcome::found) return;
  r.bcnf_from = bcnf_source::search;
  // The splits' design must be moved aside before the next line overwrites it.
  r.bcnf_splits = std::move(r.bcnf);
  r.bcnf = check_design(input.names, std::move(search.schemas), r.basis, budget);
}

}  // namespace

checked_design check_design(const design_input& input, const std::vector<column_set>& schemas,
                            const std::vector<column_dependency>& basis) {
  const dependency_closure f = closure_of(static_cast<int32_t>(input.names.size()), input.dependencies);
  return check_design(input.names, schemas, basis, forms_budget(f));
}

std::string input_text(const std::vector<std::string>& names, const std::vector<column_set>& schemas,
                       const std::vector<column_dependency>& dependencies) {
  auto side = [&](const column_set& columns, std::string& out) {
    // The comma goes before each name but the first. An empty set writes nothing, so a dependency
    // with an empty left side starts with the arrow.
    for (size_t k = 0; k < columns.size(); ++k) (out += k ? "," : "") += names[columns[k]];
  };
  std::string text;
  for (const column_set& schema : schemas) {
    side(schema, text);
    text += '\n';
  }
  text += '\n';
  for (const column_dependency& d : dependencies) {
    side(d.left, text);
    text += "->";
    side(d.right, text);
    text += '\n';
  }
  return text;
}

// Only forms and design are tested here: the cover, the basis and the keys are worked out whatever
// the sections say, because the other two build on them.
workbench_report work_out(const design_input& input, design_sections sections) {
  workbench_report r;
  r.sections = sections;
  const int32_t columns = static_cast<int32_t>(input.names.size());
  const column_set attributes = first_columns(input.attributes);
  r.has_extra_names = columns > input.attributes;
  const dependency_closure f = closure_of(columns, input.dependencies);

  r.cover = make_canonical_cover(columns, input.dependencies);
  if (!r.has_extra_names) {
    r.basis = r.cover.result;
  } else {
    // The cover may speak of names outside the attribute list. With attributes A,B and A->C; C->B,
    // the basis has to be A->B, which only the projection brings out.
    const projection p = project(f, attributes);
    r.basis = make_canonical_cover(columns, p.dependencies).result;
    r.basis_complete = p.complete;
  }
  r.keys = report_keys(f, attributes, r.basis, r.basis_complete);
  if (sections.forms) {
    r.schema = analyse_schema(f, attributes, r.basis, r.basis_complete, r.basis, &r.keys.keys);
    const forms_budget budget(f);
    for (const column_set& row : input.rows) r.subschemas.push_back(budget.analyse(make_set(row)));
  }
  if (sections.design && input.attributes > 0) {
    const forms_budget budget(f);
    // The listing may have stopped before its first key; one key is never
    // out of reach.
    const column_set key =
        r.keys.keys.keys.empty() ? minimal_key(f, input.attributes) : r.keys.keys.keys.front();
    r.third_nf_plan = synthesize_3nf(f, attributes, r.basis, key);
    r.third_nf = check_design(input.names, r.third_nf_plan.schemas, r.basis, budget);
    r.bcnf_plan = decompose_bcnf(f, attributes, r.basis);
    // Both third_nf and bcnf_plan are read from r, so they must be filled before this call.
    choose_bcnf(input, r, budget);
  }
  return r;
}

}  // namespace lossless
