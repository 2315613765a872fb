#include "keys.h"

#include <algorithm>

namespace {

// Drops names of candidate in column order while the rest stays a
// superkey: a name kept stays needed, since the closure only shrinks as
// later names go.
column_set make_minimal(const dependency_closure& f, column_set candidate, const column_set& schema) {
  for (size_t k = 0; k < candidate.size();) {
    column_set rest = candidate;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
    if (is_superkey(f, rest, schema))
      candidate = std::move(rest);
    else
      ++k;
  }
  return candidate;
}

bool holds_a_key(const std::vector<column_set>& keys, const column_set& names) {
  return std::any_of(keys.begin(), keys.end(), [&](const column_set& k) { return is_subset(k, names); });
}

}  // namespace

bool is_superkey(const dependency_closure& f, const column_set& names, const column_set& schema) {
  std::vector<char> wanted(f.columns());
  for (int32_t c : schema) wanted[c] = 1;
  size_t held = 0;
  for (int32_t c : f.closure(names, wanted, schema.size())) held += wanted[c] != 0;
  return held == schema.size();
}

key_list candidate_keys(const dependency_closure& f, const column_set& schema,
                        const std::vector<column_dependency>& on_schema, bool on_schema_complete,
                        size_t max_keys, int64_t max_work) {
  key_list found;
  found.complete = on_schema_complete;
  const int64_t start = f.work();
  auto out_of_work = [&] { return f.work() - start > max_work; };
  found.keys.push_back(make_minimal(f, schema, schema));
  for (size_t k = 0; k < found.keys.size(); ++k)
    for (const column_dependency& d : on_schema) {
      // X + (K - Y): a superkey, since X gives Y back. One that holds no
      // key found yet leads to a new key.
      const column_set candidate = set_union(d.left, set_difference(found.keys[k], d.right));
      if (holds_a_key(found.keys, candidate)) continue;
      if (out_of_work() || found.keys.size() >= max_keys) {
        found.complete = false;
        return found;
      }
      found.keys.push_back(make_minimal(f, candidate, schema));
    }
  return found;
}
