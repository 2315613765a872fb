// The normal form of one schema: BCNF, else 3NF, else 2NF, else 1NF, with
// for each form it misses the first dependency that violates it, in the
// textbook's terms. The tests run over dependencies with no extraneous
// left-side name that together give everything holding on the schema (a
// projection, or the canonical cover on the whole attribute list), which
// is enough: any violation has such a one among them. Where a limit left
// the dependencies or the keys short, the form is the best one proven and
// the result says it is not complete; a form is never guessed.
#pragma once

#include <cstdint>
#include <vector>

#include "closure.h"
#include "dependency_set.h"
#include "keys.h"
#include "projection.h"

namespace lossless {

// Ascending, so that forms compare as they nest.
enum class normal_form { first, second, third, boyce_codd };

// As textbooks name it: "BCNF", "3NF", "2NF", "1NF".
const char* form_name(normal_form form);

struct form_violation {
  normal_form form;              // the form missed: boyce_codd, third or second
  column_dependency dependency;  // X -> A, one name on the right
  // boyce_codd: X is not a superkey of the schema. third: nor is A prime.
  // second: A is not prime and X is part of `key`.
  column_set key;
  // X -> A is part of one of the schema's dependencies as shown (same left
  // side, A on the right); else it follows from them.
  bool listed = false;
};

struct schema_analysis {
  column_set names;
  std::vector<column_dependency> dependencies;  // a minimal cover of what holds on the schema
  key_list keys;
  column_set prime, nonprime;  // nonprime holds only names proven in no key
  normal_form form = normal_form::first;
  std::vector<form_violation> violations;  // at most one per form missed, strongest form first
  // The dependencies and the keys are complete, so `form` is the schema's
  // form; otherwise it is the best form proven.
  bool complete = true;
};

// Whether the analysis proves its form exactly: a limit may leave
// violations unlisted, but one of the next form up proves the form.
bool form_is_proven(const schema_analysis& a);

// tests: the dependencies the tests run over (see above), each with its
// left side in the schema; tests_complete false when they may be short.
// cover: what the analysis shows as the schema's dependencies. keys: the
// schema's keys when the caller has listed them already.
schema_analysis analyse_schema(const dependency_closure& f, const column_set& schema,
                               const std::vector<column_dependency>& tests, bool tests_complete,
                               std::vector<column_dependency> cover, const key_list* keys = nullptr,
                               int64_t max_work = max_key_work);

// A sub-schema: projects f onto it and lists its keys, within the
// projection's limits and max_work of closure work for both.
schema_analysis analyse_subschema(const dependency_closure& f, const column_set& schema,
                                  int64_t max_work = max_projection_work);

}  // namespace lossless
