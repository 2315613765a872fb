#include "near_names.h"

#include <algorithm>
#include <vector>

namespace lossless {

namespace {

// The edit distance of a and b when it is at most limit, else limit + 1.
int64_t distance_within(std::string_view a, std::string_view b, int64_t limit) {
  if (a.size() > b.size()) std::swap(a, b);
  if (static_cast<int64_t>(b.size() - a.size()) > limit) return limit + 1;
  std::vector<int64_t> row(a.size() + 1);
  for (size_t i = 0; i <= a.size(); ++i) row[i] = static_cast<int64_t>(i);
  for (size_t j = 1; j <= b.size(); ++j) {
    int64_t diagonal = row[0];
    row[0] = static_cast<int64_t>(j);
    int64_t best = row[0];
    for (size_t i = 1; i <= a.size(); ++i) {
      const int64_t up = row[i];
      row[i] = std::min({row[i] + 1, row[i - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = up;
      best = std::min(best, row[i]);
    }
    if (best > limit) return limit + 1;
  }
  return row[a.size()];
}

}  // namespace

name_id near_name_finder::nearest(std::string_view name) {
  if (name.size() < 4) return -1;
  const int64_t limit = name.size() < 8 ? 1 : 2;
  name_id found = -1;
  int64_t found_distance = limit + 1;
  for (name_id id = 0; id < candidates_; ++id) {
    const std::string_view candidate = names_.name(id);
    budget_ -= static_cast<int64_t>(std::min(candidate.size(), name.size() + 2) * name.size());
    if (budget_ < 0) return -1;
    const int64_t d = distance_within(name, candidate, found_distance - 1);
    if (d < found_distance) {
      found = id;
      found_distance = d;
    }
  }
  return found;
}

}  // namespace lossless
