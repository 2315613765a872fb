#include "counterexample.h"

#include <algorithm>
#include <unordered_map>

#include "hash_mix.h"

namespace {

struct tuple_hash {
  size_t operator()(const tuple& t) const {
    uint64_t h = t.size();
    for (int32_t v : t) h = hash_mix(h ^ static_cast<uint32_t>(v));
    return static_cast<size_t>(h);
  }
};

tuple project(const relation_view& r, int32_t row, const std::vector<int32_t>& columns) {
  tuple t;
  t.reserve(columns.size());
  for (int32_t c : columns) t.push_back(r.at(row, c));
  return t;
}

// The rows of r grouped by their values in `columns`, groups in order of
// their first row, each ascending.
std::vector<std::vector<int32_t>> groups_by(const relation_view& r, const std::vector<int32_t>& columns) {
  std::unordered_map<tuple, int32_t, tuple_hash> group_of;
  std::vector<std::vector<int32_t>> groups;
  for (int32_t row = 0; row < r.rows; ++row) {
    auto [it, added] = group_of.try_emplace(project(r, row, columns), static_cast<int32_t>(groups.size()));
    if (added) groups.emplace_back();
    groups[it->second].push_back(row);
  }
  return groups;
}

bool agree(const relation_view& r, const std::vector<int32_t>& rows, const std::vector<int32_t>& columns) {
  for (int32_t c : columns)
    for (int32_t row : rows)
      if (r.at(row, c) != r.at(rows.front(), c)) return false;
  return true;
}

std::vector<int32_t> distinct_ascending(std::vector<int32_t> columns) {
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return columns;
}

}  // namespace

counterexample find_counterexample(const relation_view& r,
                                   const std::vector<std::vector<int32_t>>& subschemas,
                                   const std::vector<std::vector<int32_t>>& left,
                                   const std::vector<std::vector<int32_t>>& right) {
  counterexample x;
  x.listed = static_cast<int64_t>(r.rows) * r.columns <= max_listed_relation_cells;
  int64_t names_in_subschemas = 0;
  for (const std::vector<int32_t>& s : subschemas) names_in_subschemas += static_cast<int64_t>(s.size());
  x.sizes_counted = static_cast<int64_t>(r.rows) * names_in_subschemas <= max_counted_projection_cells;

  bool holds = true;
  for (size_t d = 0; d < left.size(); ++d) {
    std::vector<std::vector<int32_t>> groups = groups_by(r, left[d]);
    std::erase_if(groups, [](const std::vector<int32_t>& g) { return g.size() < 2; });
    for (const std::vector<int32_t>& g : groups) holds = holds && agree(r, g, right[d]);
    if (x.listed) x.agreeing.push_back(std::move(groups));
  }

  x.missing.assign(static_cast<size_t>(r.attributes), 0);
  for (int32_t i = 0; i < static_cast<int32_t>(subschemas.size()); ++i) {
    x.columns.push_back(distinct_ascending(subschemas[i]));
    // The sub-schema's own row is distinguished on it, before and after
    // the chase; anything else is a fault, and then no claim is made.
    x.from_rows.push_back(i);
    for (int32_t c : x.columns[i]) holds = holds && c < r.attributes && r.at(i, c) == 0;
    if (x.listed) {
      std::vector<tuple>& tuples = x.projections.emplace_back();
      for (const std::vector<int32_t>& g : groups_by(r, x.columns[i]))
        tuples.push_back(project(r, g[0], x.columns[i]));
      x.projection_sizes.push_back(static_cast<int64_t>(tuples.size()));
    } else if (x.sizes_counted) {
      x.projection_sizes.push_back(static_cast<int64_t>(groups_by(r, x.columns[i]).size()));
    }
  }
  for (int32_t row = 0; row < r.rows; ++row) {
    int32_t c = 0;
    while (c < r.attributes && r.at(row, c) == x.missing[c]) ++c;
    holds = holds && c < r.attributes;
  }
  x.checked = holds;
  return x;
}
