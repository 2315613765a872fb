#include "projection.h"

namespace lossless {

projection project(const dependency_closure& f, const column_set& schema, int64_t max_work) {
  projection out;
  const size_t m = schema.size();
  if (m > max_projected_names) {
    out.complete = false;
    return out;
  }
  std::vector<int32_t> position(f.columns(), -1);
  for (size_t k = 0; k < m; ++k) position[schema[k]] = static_cast<int32_t>(k);
  const uint32_t all = m == 32 ? ~uint32_t{0} : (uint32_t{1} << m) - 1;
  // closed[X]: X+ cut to the schema, as a mask of positions.
  std::vector<uint32_t> closed(size_t{1} << m);
  std::vector<char> wanted(f.columns());
  for (int32_t c : schema) wanted[c] = 1;
  const int64_t start = f.work();
  column_set seed;
  for (uint32_t x = 0; x <= all; ++x) {
    uint32_t smaller = 0;  // what the subsets one name smaller give
    for (uint32_t rest = x; rest; rest &= rest - 1) smaller |= closed[x & ~(rest & -rest)];
    if (smaller == all) {
      closed[x] = all;
      if (x == all) break;
      continue;
    }
    if (f.work() - start > max_work) {
      out.complete = false;
      return out;
    }
    // A subset costs its seed and its mask at least, even when no
    // dependency uses its names: without this, schemas of names on no left
    // side would project for free, and thousands of them take minutes.
    f.charge(static_cast<int64_t>(m));
    seed.clear();
    for (size_t k = 0; k < m; ++k)
      if ((x | smaller) >> k & 1) seed.push_back(schema[k]);
    uint32_t reached = 0;
    for (int32_t c : f.closure(seed, wanted, m))
      if (position[c] >= 0) reached |= uint32_t{1} << position[c];
    closed[x] = reached;
    const uint32_t gives = reached & ~(x | smaller);
    if (gives) {
      column_dependency& d = out.dependencies.emplace_back();
      for (size_t k = 0; k < m; ++k) {
        if (x >> k & 1) d.left.push_back(schema[k]);
        if (gives >> k & 1) d.right.push_back(schema[k]);
      }
    }
    if (x == all) break;
  }
  return out;
}

}  // namespace lossless
