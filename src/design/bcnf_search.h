// The search for a BCNF decomposition that preserves every dependency of a
// basis, exhaustive within its limits. Deciding whether one exists is
// NP-hard in general; this one walks the 2^n subsets of the attributes.
//
// Why it is exhaustive: BCNF is hereditary (every subset of a BCNF schema
// is in BCNF), so each schema of a BCNF decomposition lies in a maximal
// BCNF subset; and growing a schema or adding one keeps a decomposition
// lossless and preserving (the join can only shrink, the projections only
// imply more). So one exists exactly when the family of all maximal BCNF
// subsets is lossless and preserving. A preserving decomposition is
// lossless exactly when one of its schemas is a superkey: the chase never
// gives a row a distinguished symbol outside its schema's closure, and
// with every dependency implied by those within the schemas, a superkey's
// row reaches all of its closure. What is found is that family pruned
// (schemas dropped, then names) while it keeps a superkey and preserves
// the basis.
#pragma once

#include <cstdint>
#include <vector>

#include "dependency_set.h"

namespace lossless {

enum class preserving_outcome {
  found,        // the schemas below: each in BCNF, lossless together, preserving the basis
  none_exists,  // the search was exhaustive: no such decomposition exists
  stopped,      // a limit stopped it before it could say
};

struct preserving_bcnf {
  preserving_outcome outcome = preserving_outcome::stopped;
  std::vector<column_set> schemas;  // when found, in column order, none held in another
};

// The closures and BCNF tests of all 2^n subsets: 65,536 of them at 16
// names, tens of milliseconds, and more names than the exercises textbooks
// set (rarely past 10); each name more doubles the time and the memory.
inline constexpr int32_t max_preserving_search_names = 16;
// Set operations: a dependency tried in a closure, a pair of names tried in
// a BCNF test, a schema tried in a preservation test. 16 names and 200
// dependencies take some 40,000,000 of them and under a tenth of a second;
// more dependencies stop the search. It bounds the pruning too, quadratic
// in the number of maximal BCNF subsets: a limit reached while pruning
// leaves the family found so far, which keeps all it must, less pruned.
inline constexpr int64_t max_preserving_search_work = 50'000'000;

// basis: dependencies over columns 0 .. attributes - 1, the attribute list,
// whose closure is all that holds on it.
preserving_bcnf search_preserving_bcnf(int32_t attributes, const std::vector<column_dependency>& basis,
                                       int64_t max_work = max_preserving_search_work);

}  // namespace lossless
