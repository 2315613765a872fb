// The 3NF synthesis: from a canonical cover, one schema per left side with
// its right side; a key added as a schema of its own when no schema holds
// one; schemas held in another dropped. Checking the result (lossless,
// preserving, every schema in 3NF) is the workbench's, not this file's.
#pragma once

#include <cstdint>
#include <vector>

#include "closure.h"
#include "dependency_set.h"

namespace lossless {

struct synthesized_design {
  std::vector<column_set> schemas;  // in the cover's order, the key schema last
  int32_t key_schema = -1;          // the index of the key added, or -1 when a schema held one
  std::vector<column_set> dropped;  // schemas held in another, in the cover's order
};

// cover: a canonical cover over the attribute list; key: a candidate key
// of it, added when no schema's closure under f holds the attributes.
synthesized_design synthesize_3nf(const dependency_closure& f, const column_set& attributes,
                                  const std::vector<column_dependency>& cover, const column_set& key);

}  // namespace lossless
