#include "keys.h"

#include <algorithm>
#include <optional>

namespace lossless {

namespace {

// Drops names of candidate in column order while the rest stays a
// superkey: a name kept stays needed, since the closure only shrinks as
// later names go.
// Answers nullopt when f's work passes work_end first.
std::optional<column_set> make_minimal(const dependency_closure& f, column_set candidate,
                                       const column_set& schema, int64_t work_end) {
  for (size_t k = 0; k < candidate.size();) {
    if (f.work() > work_end) return std::nullopt;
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
  return f.holds_all(names, schema);
}

static void sort_keys(std::vector<column_set>& keys) {
  std::sort(keys.begin(), keys.end(), [](const column_set& a, const column_set& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
}

key_list candidate_keys(const dependency_closure& f, const column_set& schema,
                        const std::vector<column_dependency>& on_schema, bool on_schema_complete,
                        size_t max_keys, int64_t max_work) {
  key_list found;
  found.complete = on_schema_complete;
  const int64_t work_end = f.work() + max_work;
  auto add_key = [&](const column_set& candidate) {
    std::optional<column_set> key = make_minimal(f, candidate, schema, work_end);
    if (!key) return false;
    found.keys.push_back(std::move(*key));
    return true;
  };
  if (!add_key(schema)) {
    found.complete = false;
    return found;
  }
  for (size_t k = 0; k < found.keys.size(); ++k)
    for (const column_dependency& d : on_schema) {
      // X + (K - Y): a superkey, since X gives Y back. One that holds no
      // key found yet leads to a new key.
      const column_set candidate = set_union(d.left, set_difference(found.keys[k], d.right));
      if (holds_a_key(found.keys, candidate)) continue;
      if (found.keys.size() >= max_keys || !add_key(candidate)) {
        found.complete = false;
        sort_keys(found.keys);
        return found;
      }
    }
  sort_keys(found.keys);
  return found;
}

}  // namespace lossless
