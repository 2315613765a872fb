#include "repairs.h"

#include <algorithm>

namespace lossless {

namespace {

std::vector<int32_t> attribute_columns(std::vector<int32_t> columns, int32_t attributes) {
  std::erase_if(columns, [&](int32_t c) { return c >= attributes; });
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return columns;
}

// A repair whose verdict is known, with its preservation tested: only the
// lines the decomposition missed, since added sub-schemas lose none.
repair checked(repair_kind kind, bool lossless, const dependency_closure& f,
               std::vector<std::vector<int32_t>> subschemas, const std::vector<int32_t>& not_preserved_lines,
               std::vector<std::vector<int32_t>> add) {
  repair r{kind, std::move(add)};
  r.lossless = lossless;
  subschemas.insert(subschemas.end(), r.add.begin(), r.add.end());
  r.preserved = not_preserved(f, subschemas, not_preserved_lines).empty();
  return r;
}

// Whether one of sets holds every column of names (sorted).
bool held_by(const std::vector<int32_t>& names, const std::vector<std::vector<int32_t>>& sets) {
  return std::any_of(sets.begin(), sets.end(), [&](const std::vector<int32_t>& set) {
    return std::includes(set.begin(), set.end(), names.begin(), names.end());
  });
}

// One sub-schema per dependency that is not preserved, holding its names
// in the attribute list, unless a sub-schema holds them already; then a
// key if that is still lossy and no sub-schema holds one (3NF synthesis:
// lossless and preserving, which the checks confirm or deny). A dependency
// naming a name outside every sub-schema would otherwise leave a remnant
// of the names it has inside, which adds nothing.
repair preserving_repair(const lossless_test& lossless_with, const dependency_closure& f, int32_t attributes,
                         const std::vector<std::vector<int32_t>>& subschemas,
                         const std::vector<int32_t>& not_preserved_lines, const std::vector<int32_t>& key) {
  std::vector<std::vector<int32_t>> held;
  for (const std::vector<int32_t>& s : subschemas) held.push_back(attribute_columns(s, attributes));
  std::vector<std::vector<int32_t>> add;
  for (int32_t d : not_preserved_lines) {
    std::vector<int32_t> names = f.left()[d];
    names.insert(names.end(), f.right()[d].begin(), f.right()[d].end());
    names = attribute_columns(std::move(names), attributes);
    if (names.empty() || held_by(names, held) || held_by(names, add)) continue;
    std::erase_if(add, [&](const std::vector<int32_t>& a) {
      return std::includes(names.begin(), names.end(), a.begin(), a.end());
    });
    add.push_back(names);
  }
  bool lossless = lossless_with(add);
  if (!lossless && !held_by(key, held) && !held_by(key, add)) {
    add.push_back(key);
    lossless = lossless_with(add);
  }
  return checked(repair_kind::preserve, lossless, f, subschemas, not_preserved_lines, std::move(add));
}

// Drops each attribute in turn while the decomposition with the rest added
// stays lossless. Adding more names never makes a lossless decomposition
// lossy, so a name that could not be dropped then cannot be dropped from
// the smaller result either: no name of it can go. The result is lossless:
// it is the whole attribute list, whose row is distinguished throughout,
// or a set that was tested so.
repair minimal_repair(const lossless_test& lossless_with, const dependency_closure& f, int32_t attributes,
                      const std::vector<std::vector<int32_t>>& subschemas,
                      const std::vector<int32_t>& not_preserved_lines) {
  std::vector<int32_t> kept(static_cast<size_t>(attributes));
  for (int32_t c = 0; c < attributes; ++c) kept[c] = c;
  for (int32_t c = 0; c < attributes; ++c) {
    std::vector<int32_t> fewer;
    for (int32_t k : kept)
      if (k != c) fewer.push_back(k);
    if (lossless_with({fewer})) kept = std::move(fewer);
  }
  return checked(repair_kind::minimal, true, f, subschemas, not_preserved_lines, {kept});
}

}  // namespace

repair_plan plan_repairs(const lossless_test& lossless_with, const dependency_closure& f, int32_t attributes,
                         const std::vector<std::vector<int32_t>>& subschemas,
                         const std::vector<int32_t>& not_preserved_lines, const std::vector<int32_t>& key,
                         bool key_makes_lossless, int32_t key_in_subschema) {
  repair_plan plan;
  plan.repairs.push_back(
      preserving_repair(lossless_with, f, attributes, subschemas, not_preserved_lines, key));
  if (key_in_subschema < 0)
    plan.repairs.push_back(
        checked(repair_kind::key, key_makes_lossless, f, subschemas, not_preserved_lines, {key}));
  const int64_t cells = static_cast<int64_t>(subschemas.size() + 1) * f.columns();
  plan.minimal_skipped = static_cast<int64_t>(attributes) * cells > max_minimal_repair_work;
  if (!plan.minimal_skipped)
    plan.repairs.push_back(minimal_repair(lossless_with, f, attributes, subschemas, not_preserved_lines));
  return plan;
}

int32_t subschema_with_key(const dependency_closure& f, int32_t attributes,
                           const std::vector<std::vector<int32_t>>& subschemas) {
  for (int32_t i = 0; i < static_cast<int32_t>(subschemas.size()); ++i)
    if (covers(f, subschemas[i], attributes)) return i;
  return -1;
}

}  // namespace lossless
