#include "counterexample.h"

#include <algorithm>
#include <unordered_map>

namespace lossless {

namespace {

tuple project(const relation_view& r, int32_t row, const std::vector<int32_t>& columns) {
  tuple t;
  t.reserve(columns.size());
  for (int32_t c : columns) t.push_back(r.at(row, c));
  return t;
}

// The rows of r grouped by their values in `columns`, groups in order of
// their first row, each ascending. Refines a class per row column by
// column, so that no tuple is built: classes are numbered in order of their
// first row at every step, and a symbol is below rows + 1.
std::vector<std::vector<int32_t>> groups_by(const relation_view& r, const std::vector<int32_t>& columns) {
  std::vector<int32_t> class_of(static_cast<size_t>(r.rows), 0);
  std::unordered_map<uint64_t, int32_t> refined;
  for (int32_t c : columns) {
    refined.clear();
    for (int32_t row = 0; row < r.rows; ++row) {
      const uint64_t key = static_cast<uint64_t>(class_of[row]) << 32 | static_cast<uint32_t>(r.at(row, c));
      class_of[row] = refined.try_emplace(key, static_cast<int32_t>(refined.size())).first->second;
    }
  }
  std::vector<std::vector<int32_t>> groups;
  for (int32_t row = 0; row < r.rows; ++row) {
    if (class_of[row] == static_cast<int32_t>(groups.size())) groups.emplace_back();
    groups[class_of[row]].push_back(row);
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

}  // namespace lossless
