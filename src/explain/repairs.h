// Repairs of a lossy decomposition, each checked before it is offered: the
// decomposition with the sub-schemas it adds is tested by the engine that
// `lossless` runs, and the preservation test runs on the repaired list.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "closure.h"

namespace lossless {

enum class repair_kind { preserve, key, minimal };

struct repair {
  repair_kind kind;
  std::vector<std::vector<int32_t>> add;  // the sub-schemas added, each its attribute columns, ascending
  bool lossless = false;                  // as the chase found it
  bool preserved = false;                 // as the preservation test found it
};

// The minimal repair tests once per attribute; past this many cells of
// work (attributes times the repaired tableau's cells) it is not offered.
inline constexpr int64_t max_minimal_repair_work = 50'000'000;

struct repair_plan {
  std::vector<repair> repairs;   // preserve; key, unless a sub-schema holds a key; minimal, within its bound
  bool minimal_skipped = false;  // past max_minimal_repair_work
};

// Whether the decomposition with `add` (sub-schemas as attribute columns)
// as more sub-schemas is lossless.
using lossless_test = std::function<bool(const std::vector<std::vector<int32_t>>& add)>;

// subschemas: each sub-schema's attribute columns; not_preserved, key (a
// checked minimal key), key_makes_lossless (lossless_with({key})) and
// key_in_subschema (-1 when none holds a key) as the explanation found
// them.
repair_plan plan_repairs(const lossless_test& lossless_with, const dependency_closure& f, int32_t attributes,
                         const std::vector<std::vector<int32_t>>& subschemas,
                         const std::vector<int32_t>& not_preserved, const std::vector<int32_t>& key,
                         bool key_makes_lossless, int32_t key_in_subschema);

// The first sub-schema whose closure holds every attribute, or -1.
int32_t subschema_with_key(const dependency_closure& f, int32_t attributes,
                           const std::vector<std::vector<int32_t>>& subschemas);

}  // namespace lossless
