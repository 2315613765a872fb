// What holds within a schema: the dependencies of the closure projected
// onto its names, found by the closures of its subsets. The output can be
// exponential and the work with it, so the subsets are enumerated only up
// to max_projected_names names and max_projection_work of closure work.
//
// Subsets are taken in increasing order of their bitmask over the schema's
// names (column order), so the closures of X's subsets one name smaller
// are at hand when X comes: a subset that holds a superkey is one without
// a closure of its own, and X gives X -> A only for the names A that no
// smaller subset gives. What comes out is every nontrivial X -> A that
// holds on the schema with no name of X extraneous, which is enough for
// the normal-form tests (any violation has such a one among them).
#pragma once

#include <cstdint>
#include <vector>

#include "closure.h"
#include "dependency_set.h"

namespace lossless {

inline constexpr size_t max_projected_names = 16;
inline constexpr int64_t max_projection_work = 20'000'000;

struct projection {
  // One per left side, the right side every name it gives; in the order
  // found.
  std::vector<column_dependency> dependencies;
  bool complete = true;  // false when the schema had too many names or the work ran out
};

projection project(const dependency_closure& f, const column_set& schema,
                   int64_t max_work = max_projection_work);

}  // namespace lossless
