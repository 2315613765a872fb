#include "synthesis.h"

#include "keys.h"

namespace lossless {

synthesized_design synthesize_3nf(const dependency_closure& f, const column_set& attributes,
                                  const std::vector<column_dependency>& cover, const column_set& key) {
  std::vector<column_set> candidates;
  for (const column_dependency& d : cover) candidates.push_back(set_union(d.left, d.right));
  bool holds_key = false;
  for (const column_set& s : candidates) holds_key = holds_key || is_superkey(f, s, attributes);
  if (!holds_key) candidates.push_back(key);

  // A schema goes when another holds it; of two equal ones, the later.
  synthesized_design design;
  for (size_t i = 0; i < candidates.size(); ++i) {
    bool held = false;
    for (size_t j = 0; j < candidates.size() && !held; ++j)
      held = j != i && is_subset(candidates[i], candidates[j]) && (candidates[i] != candidates[j] || j < i);
    if (held) {
      design.dropped.push_back(candidates[i]);
      continue;
    }
    if (!holds_key && i + 1 == candidates.size())
      design.key_schema = static_cast<int32_t>(design.schemas.size());
    design.schemas.push_back(candidates[i]);
  }
  return design;
}

}  // namespace lossless
