// The BCNF decomposition: a schema with a violating X -> Y is split into
// X+ ∩ R and R - (X+ - X), until no schema has a violation. The violation
// split on is chosen deterministically: the first dependency of the cover
// given (its left side in R, in the cover's order) whose left side is not
// a superkey of R; failing that, the first the projection of R gives, in
// its order. Lossless by construction; the workbench checks it anyway.
#pragma once

#include <cstdint>
#include <vector>

#include "closure.h"
#include "dependency_set.h"

namespace lossless {

struct bcnf_split {
  column_set schema;
  column_dependency violation;  // X -> (X+ ∩ R) - X
  column_set left_part, right_part;
};

struct bcnf_design {
  std::vector<column_set> schemas;  // the leaves, left to right
  std::vector<bcnf_split> tree;     // the splits in the order made, depth first, left part first
  // Every leaf proven in BCNF; false when a leaf's projection hit its
  // limit with no violation found, so that leaf may still hold one.
  bool complete = true;
};

// Closure work the decomposition may spend; past it, the schemas not yet
// split stay leaves, not proven in BCNF.
inline constexpr int64_t max_bcnf_work = 20'000'000;

// cover: the dependencies over the attribute list the design starts from.
bcnf_design decompose_bcnf(const dependency_closure& f, const column_set& attributes,
                           const std::vector<column_dependency>& cover, int64_t max_work = max_bcnf_work);

}  // namespace lossless
