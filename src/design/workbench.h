// The whole exercise beyond the join: keys, a canonical cover, the normal
// form of each sub-schema and of the attribute list, and a 3NF and a BCNF
// design, each written as a `lossless` input and checked by reading that
// text back and running the chase and the preservation test on it.
//
// The relation is the attribute list. Names that only dependencies
// mention take part in every closure, but are never in a key, a schema or
// a design: the dependencies on the attribute list are those of the
// closure projected onto it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bcnf.h"
#include "bcnf_search.h"
#include "closure.h"
#include "cover.h"
#include "dependency_set.h"
#include "keys.h"
#include "normal_forms.h"
#include "synthesis.h"

namespace lossless {

// Closure work all the normal-form analyses of one report may spend
// together (sub-schemas and the designs' schemas, in that order); each one
// gets at most max_projection_work of it. An analysis left without work is
// not complete.
inline constexpr int64_t max_forms_work = 100'000'000;

// The workbench's sections. A default one holds every section; say which
// with none() and all() rather than a list of flags.
struct design_sections {
  bool keys = true, cover = true, forms = true, design = true;

  static constexpr int count = 4;
  static constexpr design_sections none() { return {false, false, false, false}; }
  static constexpr design_sections all() { return {true, true, true, true}; }
  constexpr bool any() const { return keys || cover || forms || design; }
};
// A flag added above must be counted, and added to none(), all() and any().
static_assert(sizeof(design_sections) == design_sections::count * sizeof(bool));

struct design_input {
  std::vector<std::string> names;               // per column, its bytes
  int32_t attributes = 0;                       // columns 0 .. attributes - 1 are the attribute list
  std::vector<column_dependency> dependencies;  // in input order
  std::vector<column_set> rows;                 // each sub-schema's columns
};

struct key_proof {
  traced_closure closure;  // K+, which holds every attribute
  // Per name b of K, in K's order: attributes (K - b)+ lacks (never empty).
  std::vector<column_set> missing_without;
};

struct key_report {
  key_list keys;
  std::vector<key_proof> proofs;  // one per key
  column_set prime, nonprime;     // attributes; nonprime only when proven so
  column_set in_every_key;        // attributes on no right side of the cover
  column_set in_no_key;           // attributes on a right side and no left side of the cover
};

// A design as checked. written: input_text read back through the reader
// gives these schemas and dependencies (a name the format cannot hold, such
// as one with a comma, makes it false, and nothing else is claimed).
struct checked_design {
  std::vector<column_set> schemas;
  std::string input_text;  // the bytes of a `lossless` input: the schemas, an empty line, the dependencies
  bool written = false;
  bool lossless = false;           // the chase on input_text
  bool preserved = false;          // the preservation test on input_text
  std::vector<int32_t> lost;       // indexes into workbench_report::basis not preserved
  std::vector<normal_form> forms;  // per schema, as analysed
  bool forms_complete = true;      // every schema's analysis complete
};

// Where the BCNF design comes from: the 3NF synthesis, checked with every
// schema in BCNF; else the splits' leaves, unless they lose a dependency
// and the search finds a BCNF decomposition that preserves them all.
enum class bcnf_source { third_nf, splits, search };

struct workbench_report {
  design_sections sections;
  bool has_extra_names = false;  // some dependency names a name no sub-schema holds
  key_report keys;
  canonical_cover cover;
  std::vector<schema_analysis> subschemas;  // per row
  schema_analysis schema;                   // the attribute list
  // The dependencies over the attribute list the designs start from: the
  // canonical cover, or with extra names the attribute list's own cover.
  std::vector<column_dependency> basis;
  bool basis_complete = true;
  synthesized_design third_nf_plan;
  checked_design third_nf;
  bcnf_design bcnf_plan;  // the splits, made whichever design is taken
  bcnf_source bcnf_from = bcnf_source::splits;
  // Run when the splits' leaves are checked and lose a dependency.
  std::optional<preserving_outcome> preserving_search;
  checked_design bcnf_splits;  // the splits' leaves as checked, when the search found another design
  checked_design bcnf;         // the BCNF design taken
};

// Works out what `sections` asks for, and what that needs.
workbench_report work_out(const design_input& input, design_sections sections);

// Checks a design of someone else's, as the workbench checks its own: the
// schemas (attribute columns, sorted) with the basis written as input text,
// read back, chased, tested for preservation and analysed.
checked_design check_design(const design_input& input, const std::vector<column_set>& schemas,
                            const std::vector<column_dependency>& basis);

// The text of a `lossless` input: each schema on a line, names joined by
// commas, an empty line, then each dependency as LEFT->RIGHT.
std::string input_text(const std::vector<std::string>& names, const std::vector<column_set>& schemas,
                       const std::vector<column_dependency>& dependencies);

}  // namespace lossless
