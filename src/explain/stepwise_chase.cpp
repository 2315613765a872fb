#include "stepwise_chase.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <span>

namespace lossless {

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

uint64_t cell_hash(int32_t column, int32_t symbol) {
  uint64_t x = (static_cast<uint64_t>(static_cast<uint32_t>(column)) << 32) | static_cast<uint32_t>(symbol);
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// The groups of rows that agree on one line's left side, kept up to date
// as its columns are rewritten, so that applying the line again costs the
// groups that merged since, not a sort of every row. Agreement only grows
// (equal cells stay equal), so groups only merge: a union-find whose root
// is the group's lowest row, which is the row the chase equalizes the
// others with. The rows of a group and the lowest rows of its parts (the
// groups it was made of when the line was last applied) are circular
// lists through the root, spliced in constant time on a merge. The roots
// stand in an open-addressing table by the sum of their cells' hashes; it
// never grows, since groups only merge, and is small enough per line to
// stay in cache, which a table shared by every line was not.
//
// A row with a cell that no other row holds, in a column of the left side,
// agrees with no row, and stays so until that cell is shared: it stands
// out of the table, pinned to that column, and its rewrites elsewhere cost
// a look at its pin. Cells once shared stay shared, so its pin only moves
// on through the columns, and a row unpinned for good enters the table.
// In a tableau whose rows differ in a few columns of every left side, the
// rewrites of the other columns touch pinned rows alone.
struct agreement {
  std::vector<int32_t> columns;  // the left side's distinct columns
  std::vector<int32_t> parent, next_row, next_part;
  std::vector<uint64_t> hash;   // a root's
  std::vector<int32_t> merged;  // roots that took in a group since the last application
  std::vector<int32_t> slots;   // roots, -1 free; at most half full
  std::vector<int32_t> pin;     // per row, an index into columns, or -1

  int32_t root(int32_t row) {
    while (parent[row] != row) row = parent[row] = parent[parent[row]];
    return row;
  }
  size_t home(int32_t row) const { return static_cast<size_t>(hash[row]) & (slots.size() - 1); }
  void insert(int32_t row) {
    size_t i = home(row);
    while (slots[i] >= 0) i = (i + 1) & (slots.size() - 1);
    slots[i] = row;
  }
  // Backward-shift deletion, so that no tombstones lengthen the probes.
  void erase(int32_t row) {
    const size_t mask = slots.size() - 1;
    size_t i = home(row);
    while (slots[i] != row) i = (i + 1) & mask;
    for (size_t j = (i + 1) & mask; slots[j] >= 0; j = (j + 1) & mask) {
      const size_t k = home(slots[j]);
      // slots[j] may move back to i when its home is not within (i, j].
      if (i <= j ? (k <= i || k > j) : (k <= i && k > j)) {
        slots[i] = slots[j];
        i = j;
      }
    }
    slots[i] = -1;
  }
  template <typename Match>
  int32_t find(uint64_t h, Match match) const {
    const size_t mask = slots.size() - 1;
    for (size_t i = static_cast<size_t>(h) & mask; slots[i] >= 0; i = (i + 1) & mask)
      if (hash[slots[i]] == h && match(slots[i])) return slots[i];
    return -1;
  }
};

// The partitions of the lines applied at least twice, and the rewrites
// they follow.
class agreements {
 public:
  agreements(const stepwise_rows& rows, int32_t lines)
      : rows_(rows), of_line_(lines, -1), users_(rows.columns()), mark_(rows.rows(), -1) {}

  bool kept(int32_t line) const { return of_line_[line] >= 0; }
  // Whether a line with this left side, sorted this many times, is kept
  // from now on.
  bool worth(const std::vector<int32_t>& left, int32_t sorts) const {
    if (sorts < 2 || kept_rows_ + rows_.rows() > max_kept_group_rows) return false;
    std::vector<int32_t> distinct = left;
    std::sort(distinct.begin(), distinct.end());
    const auto width = std::unique(distinct.begin(), distinct.end()) - distinct.begin();
    return width >= min_kept_left_columns || sorts >= min_sorts_of_narrow_kept;
  }
  agreement& of(int32_t line) { return kept_[of_line_[line]]; }

  // Starts keeping line's groups, from order (rows_by_symbols' on its left
  // side, which rows agree on as they stand).
  void keep(int32_t line, const std::vector<int32_t>& left, const std::vector<int32_t>& order) {
    of_line_[line] = static_cast<int32_t>(kept_.size());
    kept_rows_ += rows_.rows();
    agreement& a = kept_.emplace_back();
    a.columns = left;
    std::sort(a.columns.begin(), a.columns.end());
    a.columns.erase(std::unique(a.columns.begin(), a.columns.end()), a.columns.end());
    const size_t n = order.size();
    a.parent.resize(n);
    a.next_row.resize(n);
    a.next_part.resize(n);
    a.hash.assign(n, 0);
    a.pin.assign(n, -1);
    size_t size = 4;
    while (size < 2 * n) size *= 2;
    a.slots.assign(size, -1);
    for (size_t start = 0, end; start < n; start = end) {
      const int32_t first = order[start];
      end = start + 1;
      while (end < n && agree(a, first, order[end])) ++end;
      for (size_t k = start; k < end; ++k) {
        a.parent[order[k]] = first;
        a.next_row[order[k]] = order[k + 1 < end ? k + 1 : start];
      }
      a.next_part[first] = first;
      if (end > start + 1) {
        a.hash[first] = hash_of(a, first);
        a.insert(first);
      } else if (!repin(a, first, 0)) {
        a.insert(first);
      }
    }
    for (int32_t c : a.columns) users_[c].push_back(line);
  }

  bool used(int32_t column) const { return !users_[column].empty(); }

  // Follows a rewrite of column from one symbol to another; rewritten is
  // the first of the rows rewritten, in the holders' list.
  void rewrote(const equalization& e, int32_t rewritten) {
    const uint64_t delta = cell_hash(e.column, e.to) - cell_hash(e.column, e.from);
    // The survivor's row, when it held the symbol alone until now.
    const int32_t survivor = rows_.first_holder(e.column, e.to);
    const bool was_alone = rows_.next_holder(survivor, e.column) == rewritten;
    for (int32_t line : users_[e.column]) {
      agreement& a = of(line);
      ++event_;
      touched_.clear();
      unpinned_.clear();
      auto shared = [&](int32_t row) {
        if (a.columns[a.pin[row]] == e.column && !repin(a, row, a.pin[row] + 1)) unpinned_.push_back(row);
      };
      if (was_alone && a.pin[survivor] >= 0) shared(survivor);
      for (int32_t r = rewritten; r >= 0; r = rows_.next_holder(r, e.column)) {
        if (a.pin[r] >= 0) {
          shared(r);
          continue;
        }
        const int32_t g = a.root(r);
        if (mark_[g] == event_) continue;
        mark_[g] = event_;
        touched_.push_back(g);
      }
      // Every touched group leaves the table before any comes back, so
      // that a lookup never meets a hash of cells as they were.
      for (int32_t g : touched_) {
        a.erase(g);
        a.hash[g] += delta;
      }
      for (int32_t g : touched_)
        if (a.parent[g] == g) enter(a, g);
      for (int32_t r : unpinned_) enter(a, r);
    }
  }

 private:
  bool agree(const agreement& a, int32_t i, int32_t j) const {
    for (int32_t c : a.columns)
      if (rows_.at(i, c) != rows_.at(j, c)) return false;
    return true;
  }

  bool alone(int32_t row, int32_t column) const {
    return rows_.first_holder(column, rows_.at(row, column)) == row && rows_.next_holder(row, column) < 0;
  }

  // Pins row to its first cell from columns[from] on that no other row
  // holds; without one, unpins it and gives it its hash, for the table.
  bool repin(agreement& a, int32_t row, int32_t from) {
    const int32_t width = static_cast<int32_t>(a.columns.size());
    for (int32_t p = from; p < width; ++p)
      if (alone(row, a.columns[p])) {
        a.pin[row] = p;
        return true;
      }
    a.pin[row] = -1;
    a.hash[row] = hash_of(a, row);
    return false;
  }

  uint64_t hash_of(const agreement& a, int32_t row) const {
    uint64_t h = 0;
    for (int32_t c : a.columns) h += cell_hash(c, rows_.at(row, c));
    return h;
  }

  // Puts root g back in the table, or merges it with the group that now
  // agrees with it.
  void enter(agreement& a, int32_t g) {
    const int32_t other = a.find(a.hash[g], [&](int32_t row) { return agree(a, row, g); });
    if (other < 0) {
      a.insert(g);
      return;
    }
    const int32_t low = std::min(g, other), high = std::max(g, other);
    if (low == g) {
      a.erase(other);
      a.insert(g);
    }
    a.parent[high] = low;
    std::swap(a.next_row[low], a.next_row[high]);
    std::swap(a.next_part[low], a.next_part[high]);
    a.merged.push_back(low);
  }

  const stepwise_rows& rows_;
  std::vector<int32_t> of_line_;
  std::vector<agreement> kept_;
  std::vector<std::vector<int32_t>> users_;  // per column, the kept lines with it on the left
  std::vector<int64_t> mark_;
  int64_t event_ = 0, kept_rows_ = 0;
  std::vector<int32_t> touched_, unpinned_;
};

}  // namespace

chase_record stepwise_chase(matrix& m) {
  m.inic_matrix();
  return chase_further(m);
}

chase_record chase_further(matrix& m) {
  const stepwise_rows& rows = m.get_lepesek();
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
  std::vector<int64_t> changed_at(rows.columns(), 0);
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
  std::vector<std::vector<merge>> merges(rows.columns());
  agreements kept(rows, count);

  chase_record record;
  std::vector<equalization> changes;
  bool changed = true;
  // The group a step is recorded with, made only when the group first
  // gives a step, and then shared by its later steps; group_of() lists
  // the rows that agree with a given one on the current left side.
  int32_t current_group = -1;
  int64_t group_rows = 0;
  auto begin_group = [&] { current_group = -1; };
  // The first row of the group meets each other one, a column at a time,
  // so that the kept groups follow each rewrite as it happens.
  auto equalize = [&](int32_t d, int32_t first, int32_t other, auto group_of) {
    if (!m.egyenloe(first, other, left[d])) return;
    changes.clear();
    for (const int32_t& c : right[d]) {
      const int32_t loser = rows.first_holder(c, std::max(rows.at(first, c), rows.at(other, c)));
      const size_t before = changes.size();
      m.egyenlosit(first, other, std::span<const int32_t>(&c, 1), changes);
      if (changes.size() != before && kept.used(c)) kept.rewrote(changes.back(), loser);
    }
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
  std::vector<int32_t> applications(count, 0);
  std::vector<int32_t> order, scratch, counts, group, parts, roots;
  // A kept line's groups that merged since its last application, in the
  // order of their left sides' symbols, as the sort would meet them. Within
  // one, the rows of a part agree with its lowest row on the right side
  // already, so only the parts' lowest rows can give steps.
  auto apply_kept = [&](int32_t d) {
    agreement& a = kept.of(d);
    roots.clear();
    for (int32_t row : a.merged) {
      const int32_t g = a.root(row);
      if (a.next_part[g] != g) roots.push_back(g);
    }
    a.merged.clear();
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    std::sort(roots.begin(), roots.end(), [&](int32_t i, int32_t j) {
      for (int32_t c : left[d])
        if (rows.at(i, c) != rows.at(j, c)) return rows.at(i, c) < rows.at(j, c);
      return false;
    });
    for (int32_t g : roots) {
      parts.clear();
      int32_t p = g;
      do {
        parts.push_back(p);
        p = a.next_part[p];
      } while (p != g);
      a.next_part[g] = g;
      std::sort(parts.begin(), parts.end());
      auto group_of = [&] {
        std::vector<int32_t> members;
        int32_t r = g;
        do {
          members.push_back(r);
          r = a.next_row[r];
        } while (r != g);
        std::sort(members.begin(), members.end());
        return members;
      };
      begin_group();
      for (size_t k = 1; k < parts.size(); ++k) equalize(d, g, parts[k], group_of);
    }
  };
  while (changed) {
    changed = false;
    ++record.passes;
    for (int32_t d = 0; d < count; ++d) {
      if (!may_change(d)) continue;
      const int64_t since = applied_at[d];
      applied_at[d] = clock;
      if (kept.kept(d)) {
        apply_kept(d);
        continue;
      }
      if (left[d].size() != 1) {
        rows_by_symbols(rows, left[d], order, scratch, counts);
        for (size_t start = 0, end; start < order.size(); start = end) {
          end = start + 1;
          while (end < order.size() && m.egyenloe(order[start], order[end], left[d])) ++end;
          auto group_of = [&] {
            std::vector<int32_t> members(order.begin() + static_cast<std::ptrdiff_t>(start),
                                         order.begin() + static_cast<std::ptrdiff_t>(end));
            std::sort(members.begin(), members.end());
            return members;
          };
          begin_group();
          for (size_t k = start + 1; k < end; ++k) equalize(d, order[start], order[k], group_of);
        }
        // A line applied a second time is likely to be applied again:
        // from here on its groups are kept instead of sorted (a narrow one
        // once it has been sorted more often). The left side did not change
        // during the application, so order still sorts it.
        if (kept.worth(left[d], ++applications[d])) kept.keep(d, left[d], order);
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
          std::vector<int32_t> members;
          rows.holders(c, rows.at(row, c), members);
          std::sort(members.begin(), members.end());
          return members;
        };
      };
      if (since < 0) {
        for (int32_t s = 0; s <= rows.rows(); ++s) {
          rows.holders(c, s, group);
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
        if (current_group < 0 || rows.at(record.groups[current_group].front(), c) != rows.at(row_i, c) ||
            record.steps.back().dependency != d || record.steps.back().pass != record.passes)
          begin_group();
        equalize(d, row_i, merges[c][k].row_j, holders_of(row_i));
      }
    }
  }
  return record;
}

}  // namespace lossless
