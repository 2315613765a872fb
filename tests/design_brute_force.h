// Sets of names as bitmasks and what holds on them worked out from the
// definitions, for the design workbench's tests against brute force:
// closures by applying dependencies until nothing is added, projections
// written out in full, a tableau chase and a preservation test. Test-only;
// exponential in the names. Nothing here asks the library for an answer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dependency_set.h"

namespace lossless::brute_force {

// The most names a case may have: a mask's bits and a tableau's columns.
inline constexpr int32_t most_names = 7;

// A set of columns, column c as bit c.
using name_mask = uint32_t;

struct mask_dependency {
  name_mask left = 0, right = 0;
};

inline bool within(name_mask part, name_mask whole) { return (part & ~whole) == 0; }
inline name_mask bit(int32_t column) { return name_mask{1} << column; }

inline name_mask mask_of(const column_set& set) {
  name_mask m = 0;
  for (int32_t c : set) m |= bit(c);
  return m;
}

inline column_set set_of(name_mask m) {
  column_set out;
  for (int32_t c = 0; c < most_names; ++c)
    if (m & bit(c)) out.push_back(c);
  return out;
}

// Every subset of `of`, the empty one first, in increasing order.
inline std::vector<name_mask> subsets_of(name_mask of) {
  std::vector<name_mask> out;
  name_mask s = 0;
  do {
    out.push_back(s);
    s = (s - of) & of;
  } while (s != 0);
  return out;
}

inline std::vector<mask_dependency> masks_of(const std::vector<column_dependency>& dependencies) {
  std::vector<mask_dependency> out;
  for (const column_dependency& d : dependencies) out.push_back({mask_of(d.left), mask_of(d.right)});
  return out;
}

inline std::string names_text(name_mask m) {
  if (m == 0) return "{}";
  std::string out;
  for (int32_t c : set_of(m)) {
    if (!out.empty()) out += ',';
    out += static_cast<char>('A' + c);
  }
  return out;
}

inline std::string dependencies_text(const std::vector<mask_dependency>& dependencies) {
  std::string out;
  for (const mask_dependency& d : dependencies)
    out += (out.empty() ? "" : ", ") + names_text(d.left) + "->" + names_text(d.right);
  return out.empty() ? "(none)" : out;
}

// A family of sets, in ascending order of mask, so that two compare as
// text and a failure shows both readably.
inline std::string sets_text(std::vector<name_mask> sets) {
  std::sort(sets.begin(), sets.end());
  std::string out;
  for (name_mask s : sets) out += (out.empty() ? "" : " ") + ("{" + names_text(s) + "}");
  return out.empty() ? "(none)" : out;
}

inline std::string sets_text(const std::vector<column_set>& sets) {
  std::vector<name_mask> masks;
  for (const column_set& s : sets) masks.push_back(mask_of(s));
  return sets_text(masks);
}

// Applies dependencies until nothing is added: the closure by its definition.
inline name_mask naive_closure(name_mask seed, const std::vector<mask_dependency>& dependencies) {
  for (bool grew = true; grew;) {
    grew = false;
    for (const mask_dependency& d : dependencies)
      if (within(d.left, seed) && !within(d.right, seed)) {
        seed |= d.right;
        grew = true;
      }
  }
  return seed;
}

// The closure of every set of the first `columns` columns, by its mask.
inline std::vector<name_mask> closure_table(int32_t columns,
                                            const std::vector<mask_dependency>& dependencies) {
  std::vector<name_mask> table(size_t{1} << columns);
  for (name_mask m = 0; m < table.size(); ++m) table[m] = naive_closure(m, dependencies);
  return table;
}

// What holds on a schema, written out in full: X -> X+ ∩ schema for every
// subset X.
inline std::vector<mask_dependency> brute_projection(name_mask schema,
                                                     const std::vector<name_mask>& closure) {
  std::vector<mask_dependency> out;
  for (name_mask x : subsets_of(schema)) out.push_back({x, closure[x] & schema});
  return out;
}

inline name_mask union_of(const std::vector<name_mask>& sets) {
  name_mask out = 0;
  for (name_mask s : sets) out |= s;
  return out;
}

// The chase on a tableau with a row per schema: symbol 0 where the row's
// schema holds the column, a symbol of the row's own elsewhere. Two rows
// that agree on a set of attributes are equalized on everything its
// closure holds among the attributes, which is the chase with every
// dependency of the projection onto the attributes at once. Lossless when
// some row ends with 0 in every attribute column.
inline bool brute_lossless(const std::vector<name_mask>& schemas, name_mask attributes,
                           const std::vector<name_mask>& closure) {
  std::vector<std::vector<int32_t>> t(schemas.size(), std::vector<int32_t>(most_names));
  for (size_t i = 0; i < schemas.size(); ++i)
    for (int32_t c = 0; c < most_names; ++c)
      t[i][c] = schemas[i] & bit(c) ? 0 : 1 + static_cast<int32_t>(i) * most_names + c;
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < t.size(); ++i)
      for (size_t j = i + 1; j < t.size(); ++j) {
        name_mask agree = 0;
        for (int32_t c : set_of(attributes))
          if (t[i][c] == t[j][c]) agree |= bit(c);
        for (int32_t c : set_of(closure[agree] & attributes & ~agree)) {
          const int32_t from = std::max(t[i][c], t[j][c]), to = std::min(t[i][c], t[j][c]);
          for (std::vector<int32_t>& row : t)
            if (row[c] == from) row[c] = to;
          changed = true;
        }
      }
  }
  return std::any_of(t.begin(), t.end(), [&](const std::vector<int32_t>& row) {
    const column_set columns = set_of(attributes);
    return std::all_of(columns.begin(), columns.end(), [&](int32_t c) { return row[c] == 0; });
  });
}

// The indexes of the dependencies that the union of the projections onto
// the schemas, each written out in full, does not imply.
inline std::vector<int32_t> brute_lost(const std::vector<name_mask>& schemas,
                                       const std::vector<mask_dependency>& dependencies,
                                       const std::vector<name_mask>& closure) {
  std::vector<mask_dependency> projected;
  for (name_mask s : schemas)
    for (const mask_dependency& d : brute_projection(s, closure)) projected.push_back(d);
  std::vector<int32_t> lost;
  for (size_t d = 0; d < dependencies.size(); ++d)
    if (!within(dependencies[d].right, naive_closure(dependencies[d].left, projected)))
      lost.push_back(static_cast<int32_t>(d));
  return lost;
}

}  // namespace lossless::brute_force
