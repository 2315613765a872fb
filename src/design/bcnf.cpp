#include "bcnf.h"

#include <algorithm>
#include <optional>

#include "keys.h"
#include "projection.h"

namespace lossless {

namespace {

// X -> (X+ ∩ R) - X when X is not a superkey of R and that right side is
// not empty.
std::optional<column_dependency> violation_on(const dependency_closure& f, const column_set& schema,
                                              const column_set& left, std::vector<char>& in_schema) {
  if (!is_subset(left, schema)) return std::nullopt;
  column_set reached;
  for (int32_t c : f.closure(left, in_schema, schema.size()))
    if (in_schema[c]) reached.push_back(c);
  if (reached.size() == schema.size()) return std::nullopt;
  std::sort(reached.begin(), reached.end());
  column_set gives = set_difference(reached, left);
  if (gives.empty()) return std::nullopt;
  return column_dependency{left, std::move(gives)};
}

struct search {
  std::optional<column_dependency> violation;
  bool proven_none = false;
};

search find_violation(const dependency_closure& f, const column_set& schema,
                      const std::vector<column_dependency>& cover) {
  std::vector<char> in_schema(f.columns());
  for (int32_t c : schema) in_schema[c] = 1;
  for (const column_dependency& d : cover)
    if (auto v = violation_on(f, schema, d.left, in_schema)) return {v, false};
  const projection p = project(f, schema);
  for (const column_dependency& d : p.dependencies)
    if (auto v = violation_on(f, schema, d.left, in_schema)) return {v, false};
  return {std::nullopt, p.complete};
}

// One schema visited: a leaf is appended to the design, a split to the tree,
// with its parts returned for the caller to visit, left part first.
std::optional<bcnf_split> visit(const dependency_closure& f, const std::vector<column_dependency>& cover,
                                int64_t work_end, const column_set& schema, bcnf_design& design) {
  if (f.work() > work_end) {
    design.complete = false;
    design.schemas.push_back(schema);
    return std::nullopt;
  }
  search s = find_violation(f, schema, cover);
  if (!s.violation) {
    design.complete = design.complete && s.proven_none;
    design.schemas.push_back(schema);
    return std::nullopt;
  }
  const column_dependency& v = *s.violation;
  return bcnf_split{schema, v, set_union(v.left, v.right), set_difference(schema, v.right)};
}

}  // namespace

bcnf_design decompose_bcnf(const dependency_closure& f, const column_set& attributes,
                           const std::vector<column_dependency>& cover, int64_t max_work) {
  bcnf_design design;
  const int64_t work_end = f.work() + max_work;
  // A work list instead of recursion: one split per level would overflow a
  // small stack (the page's) on inputs that split thousands of times. The
  // right part waits below the left, so the visits stay depth first, left
  // part first, as the tree and the leaves are documented.
  std::vector<column_set> pending{attributes};
  while (!pending.empty()) {
    const column_set schema = std::move(pending.back());
    pending.pop_back();
    std::optional<bcnf_split> node = visit(f, cover, work_end, schema, design);
    if (!node) continue;
    pending.push_back(node->right_part);
    pending.push_back(node->left_part);
    design.tree.push_back(std::move(*node));
  }
  return design;
}

}  // namespace lossless
