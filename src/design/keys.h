// Every candidate key of a schema, by the Lucchesi-Osborn algorithm: from
// one key found by dropping names, each key K and dependency X -> Y give
// the candidate X + (K - Y); one that holds no key found so far is made
// minimal and is a new key. The listing is complete once no pair gives a
// new key, and costs a polynomial in the input and the number of keys.
// That number can be exponential, so the listing stops at max_listed_keys
// keys or when its work runs out, and says so; every key it lists is a
// key all the same.
#pragma once

#include <cstdint>
#include <vector>

#include "closure.h"
#include "dependency_set.h"

namespace lossless {

inline constexpr size_t max_listed_keys = 100;
// Closure work (dependency uses visited, see dependency_closure::work) one
// key listing may spend.
inline constexpr int64_t max_key_work = 50'000'000;

struct key_list {
  std::vector<column_set>
      keys;              // in the order found; the first is the one dropping names in column order gives
  bool complete = true;  // false when a limit stopped the listing
};

// schema: sorted columns. on_schema: dependencies whose left sides lie in
// the schema and that imply, with f's closures cut down to the schema,
// everything that holds on it (a cover of the projection). f gives the
// closures; a name outside the schema takes part in them but is never in a
// key. on_schema_complete false says on_schema may be short of a cover:
// the keys listed are keys, but the listing is not claimed complete. When
// the work runs out before the first key is made, no key is listed.
key_list candidate_keys(const dependency_closure& f, const column_set& schema,
                        const std::vector<column_dependency>& on_schema, bool on_schema_complete = true,
                        size_t max_keys = max_listed_keys, int64_t max_work = max_key_work);

// Whether f's closure of names holds every column of schema.
bool is_superkey(const dependency_closure& f, const column_set& names, const column_set& schema);

}  // namespace lossless
