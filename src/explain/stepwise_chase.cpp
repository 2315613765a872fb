#include "stepwise_chase.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace {

// Rows in order of their symbols in the given columns, ties by row number,
// so that rows that agree there stand together, the lowest first. A
// stable counting sort per column, the last column first: symbols are
// below rows + 1, so this costs rows per column, however many rows agree.
void rows_by_symbols(const stepwise_rows& rows, const std::vector<int32_t>& columns,
                     std::vector<int32_t>& order, std::vector<int32_t>& scratch,
                     std::vector<int32_t>& counts) {
  const int32_t n = rows.rows();
  order.resize(n);
  std::iota(order.begin(), order.end(), 0);
  scratch.resize(n);
  for (auto c = columns.rbegin(); c != columns.rend(); ++c) {
    counts.assign(static_cast<size_t>(n) + 2, 0);
    for (int32_t r = 0; r < n; ++r) ++counts[rows.at(r, *c) + 1];
    for (int32_t s = 0; s <= n; ++s) counts[s + 1] += counts[s];
    for (int32_t r : order) scratch[counts[rows.at(r, *c)]++] = r;
    order.swap(scratch);
  }
}

}  // namespace

chase_record stepwise_chase(matrix& m) {
  m.inic_matrix();
  return chase_further(m);
}

chase_record chase_further(matrix& m) {
  const fuggoseg& deps = m.get_fuggosegek();
  const int32_t count = static_cast<int32_t>(deps.left_sides().size());
  std::vector<std::vector<int32_t>> left(count), right(count);
  for (int32_t d = 0; d < count; ++d) {
    left[d] = m.oszlopai(deps.left_sides()[d]);
    right[d] = m.oszlopai(deps.right_sides()[d]);
  }

  // A line applied once leaves every pair of rows that agree on its left
  // side agreeing on its right side, and rewrites never part equal cells;
  // so the line can give new steps only after a cell of its left side
  // changed. Stamps tell when: a column's last change against the start of
  // the line's last application.
  std::vector<int64_t> changed_at(m.get_lepesek().columns(), 0);
  std::vector<int64_t> applied_at(count, -1);
  int64_t clock = 1;
  auto may_change = [&](int32_t d) {
    if (applied_at[d] < 0) return true;
    return std::any_of(left[d].begin(), left[d].end(),
                       [&](int32_t c) { return changed_at[c] >= applied_at[d]; });
  };

  // Per column, the merges: when, and two rows that the merge made equal.
  struct merge {
    int64_t at;
    int32_t row_i, row_j;
  };
  std::vector<std::vector<merge>> merges(m.get_lepesek().columns());

  chase_record record;
  std::vector<equalization> changes;
  bool changed = true;
  // The group a step is recorded with, made only when the group first
  // gives a step, and then shared by its later steps; group_of() lists
  // the rows that agree with a given one on the current left side.
  int32_t current_group = -1;
  int64_t group_rows = 0;
  auto begin_group = [&] { current_group = -1; };
  // The first row of the group meets each other one.
  auto equalize = [&](int32_t d, int32_t first, int32_t other, auto group_of) {
    if (!m.egyenloe(first, other, left[d])) return;
    changes.clear();
    m.egyenlosit(first, other, right[d], changes);
    if (!changes.empty() && current_group < 0 && group_rows < max_recorded_group_rows) {
      current_group = static_cast<int32_t>(record.groups.size());
      record.groups.push_back(group_of());
      group_rows += static_cast<int64_t>(record.groups.back().size());
    }
    for (const equalization& e : changes) {
      record.steps.push_back(
          {record.passes, d, first, other, e, current_group < 0 ? no_group : current_group});
      merges[e.column].push_back({clock, first, other});
      changed_at[e.column] = clock++;
      changed = true;
    }
  };
  std::vector<int32_t> order, scratch, counts, group;
  while (changed) {
    changed = false;
    ++record.passes;
    for (int32_t d = 0; d < count; ++d) {
      if (!may_change(d)) continue;
      const int64_t since = applied_at[d];
      applied_at[d] = clock;
      if (left[d].size() != 1) {
        rows_by_symbols(m.get_lepesek(), left[d], order, scratch, counts);
        for (size_t start = 0, end; start < order.size(); start = end) {
          end = start + 1;
          while (end < order.size() && m.egyenloe(order[start], order[end], left[d])) ++end;
          auto group_of = [&] {
            std::vector<int32_t> rows(order.begin() + static_cast<std::ptrdiff_t>(start),
                                      order.begin() + static_cast<std::ptrdiff_t>(end));
            std::sort(rows.begin(), rows.end());
            return rows;
          };
          begin_group();
          for (size_t k = start + 1; k < end; ++k) equalize(d, order[start], order[k], group_of);
        }
        continue;
      }
      // One column: the groups are its symbols' rows. After the first
      // time every group was equal on the right side, so a group now is
      // old groups joined by the merges since, and one step per merge
      // makes it equal again. The column does not change meanwhile, since
      // a group's rows agree there already.
      const int32_t c = left[d][0];
      auto holders_of = [&](int32_t row) {
        return [&, row] {
          std::vector<int32_t> rows;
          m.get_lepesek().holders(c, m.get_lepesek().at(row, c), rows);
          std::sort(rows.begin(), rows.end());
          return rows;
        };
      };
      if (since < 0) {
        for (int32_t s = 0; s <= m.get_lepesek().rows(); ++s) {
          m.get_lepesek().holders(c, s, group);
          std::sort(group.begin(), group.end());
          begin_group();
          for (size_t k = 1; k < group.size(); ++k) equalize(d, group[0], group[k], [&] { return group; });
        }
        continue;
      }
      size_t first = merges[c].size();
      while (first > 0 && merges[c][first - 1].at >= since) --first;
      for (size_t k = first; k < merges[c].size(); ++k) {
        const int32_t row_i = merges[c][k].row_i;
        // Merges since the last time may join one group several times.
        if (current_group < 0 ||
            m.get_lepesek().at(record.groups[current_group].front(), c) != m.get_lepesek().at(row_i, c) ||
            record.steps.back().dependency != d || record.steps.back().pass != record.passes)
          begin_group();
        equalize(d, row_i, merges[c][k].row_j, holders_of(row_i));
      }
    }
  }
  return record;
}
