#include "normal_forms.h"

#include <algorithm>
#include <optional>

#include "cover.h"

namespace lossless {

namespace {

// What is known of a name's being prime.
enum class primality { prime, nonprime, unknown };

// Names of the schema on a right side of the tests and on no left side:
// in no key, whatever keys a limit left unlisted (a key holding one could
// drop it, since the others give it back).
column_set only_on_right(const column_set& schema, const std::vector<column_dependency>& tests) {
  column_set left, right;
  for (const column_dependency& d : tests) {
    left = set_union(left, d.left);
    right = set_union(right, set_difference(d.right, d.left));
  }
  return set_intersection(set_difference(right, left), schema);
}

// Drops names of part in column order while its closure still gives a.
column_set smallest_part_giving(const dependency_closure& f, column_set part, int32_t a) {
  for (size_t k = 0; k < part.size();) {
    column_set rest = part;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
    if (contains(make_set(f.closure(rest)), a))
      part = std::move(rest);
    else
      ++k;
  }
  return part;
}

}  // namespace

schema_analysis analyse_schema(const dependency_closure& f, const column_set& schema,
                               const std::vector<column_dependency>& tests, bool tests_complete,
                               std::vector<column_dependency> cover, const key_list* keys, int64_t max_work) {
  schema_analysis a;
  a.names = schema;
  a.dependencies = std::move(cover);
  a.keys = keys ? *keys : candidate_keys(f, schema, tests, tests_complete, max_listed_keys, max_work);
  a.complete = tests_complete && a.keys.complete;
  for (const column_set& k : a.keys.keys) a.prime = set_union(a.prime, k);
  a.nonprime = a.keys.complete  ? set_difference(schema, a.prime)
               : tests_complete ? set_difference(only_on_right(schema, tests), a.prime)
                                : column_set{};
  auto known = [&](int32_t name) {
    return contains(a.prime, name)      ? primality::prime
           : contains(a.nonprime, name) ? primality::nonprime
                                        : primality::unknown;
  };

  std::optional<form_violation> bcnf, third, second;
  bool third_unknown = false;
  // The dependencies shown first, so that a violation cited is one of
  // them where one is: a cover of what holds has a BCNF and a 3NF
  // violation whenever the schema has one (the first dependency of X+'s
  // derivation that adds A violates as X -> A does). The tests then tell
  // what primality the cover leaves unknown.
  const std::vector<column_dependency>& shown = a.dependencies;
  for (const std::vector<column_dependency>* list : {&shown, &tests})
    for (const column_dependency& d : *list) {
      if (!is_subset(d.left, schema) || is_superkey(f, d.left, schema)) continue;
      for (int32_t name : set_difference(set_intersection(d.right, schema), d.left)) {
        if (!bcnf) bcnf = form_violation{normal_form::boyce_codd, {d.left, {name}}, {}};
        const primality p = known(name);
        if (p == primality::unknown) third_unknown = true;
        if (p == primality::nonprime && !third)
          third = form_violation{normal_form::third, {d.left, {name}}, {}};
      }
    }
  for (const column_set& key : a.keys.keys) {
    for (int32_t b : key) {
      if (second) break;
      const column_set part = set_difference(key, {b});
      const column_set gives = set_difference(set_intersection(make_set(f.closure(part)), schema), part);
      for (int32_t name : gives)
        if (known(name) == primality::nonprime) {
          second = form_violation{normal_form::second, {smallest_part_giving(f, part, name), {name}}, key};
          break;
        }
    }
  }

  if (!bcnf)
    a.form = tests_complete ? normal_form::boyce_codd : normal_form::first;
  else if (tests_complete && !third && !third_unknown)
    a.form = normal_form::third;
  else if (a.complete && !second)
    a.form = normal_form::second;
  else
    a.form = normal_form::first;
  for (const std::optional<form_violation>& v : {bcnf, third, second})
    if (v && v->form > a.form) a.violations.push_back(*v);
  for (form_violation& v : a.violations)
    v.listed = std::any_of(a.dependencies.begin(), a.dependencies.end(), [&](const column_dependency& d) {
      return d.left == v.dependency.left && contains(d.right, v.dependency.right[0]);
    });
  return a;
}

schema_analysis analyse_subschema(const dependency_closure& f, const column_set& schema, int64_t max_work) {
  const int64_t work_end = f.work() + max_work;
  const projection p = project(f, schema, max_work);
  std::vector<column_dependency> cover = make_canonical_cover(f.columns(), p.dependencies).result;
  return analyse_schema(f, schema, p.dependencies, p.complete, std::move(cover), nullptr,
                        std::max<int64_t>(work_end - f.work(), 0));
}

bool form_is_proven(const schema_analysis& a) {
  return a.complete || a.form == normal_form::boyce_codd ||
         (!a.violations.empty() &&
          static_cast<int>(a.violations.back().form) == static_cast<int>(a.form) + 1);
}

const char* form_name(normal_form form) {
  switch (form) {
    case normal_form::boyce_codd:
      return "BCNF";
    case normal_form::third:
      return "3NF";
    case normal_form::second:
      return "2NF";
    case normal_form::first:
      return "1NF";
  }
  return "";
}

}  // namespace lossless
