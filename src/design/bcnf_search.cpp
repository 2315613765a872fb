#include "bcnf_search.h"

#include <algorithm>
#include <bit>

namespace lossless {

namespace {

// A set of attributes, column c as bit c.
using name_mask = uint32_t;

struct mask_dependency {
  name_mask left = 0, right = 0;
};

name_mask bit(int32_t column) { return name_mask{1} << column; }
bool within(name_mask part, name_mask whole) { return (part & ~whole) == 0; }
name_mask lowest(name_mask m) { return m & (~m + 1); }

name_mask mask_of(const column_set& set) {
  name_mask m = 0;
  for (int32_t c : set) m |= bit(c);
  return m;
}

column_set set_of(name_mask m) {
  column_set out;
  for (int32_t c = 0; m >> c; ++c)
    if (m & bit(c)) out.push_back(c);
  return out;
}

// What the subsets of the attributes are, as far as the search asks: each
// one's closure and whether it is in BCNF, by its mask. Every test is
// charged to the work the limit counts.
class subset_tables {
 public:
  subset_tables(int32_t attributes, const std::vector<column_dependency>& basis, int64_t max_work)
      : all_(bit(attributes) - 1), end_(max_work) {
    for (const column_dependency& d : basis) basis_.push_back({mask_of(d.left), mask_of(d.right)});
  }

  bool out_of_work() const { return work_ > end_; }

  // False when the limit stopped it.
  bool fill() {
    closure_.resize(size_t{all_} + 1);
    for (name_mask x = 0; x <= all_; ++x) {
      if (out_of_work()) return false;
      closure_[x] = closure_from(x ? closure_[x & ~lowest(x)] | x : 0);
    }
    bcnf_.assign(closure_.size(), 1);
    for (name_mask s = 0; s <= all_; ++s) {
      if (out_of_work()) return false;
      if (std::popcount(s) >= 2) bcnf_[s] = in_bcnf(s);
    }
    return true;
  }

  // The BCNF subsets that no BCNF subset one name larger holds, in
  // increasing order of mask.
  std::vector<name_mask> maximal_bcnf_sets() const {
    std::vector<name_mask> sets;
    for (name_mask s = 1; s <= all_; ++s) {
      if (!bcnf_[s]) continue;
      bool maximal = true;
      for (name_mask rest = all_ & ~s; rest && maximal; rest &= rest - 1) maximal = !bcnf_[s | lowest(rest)];
      if (maximal) sets.push_back(s);
    }
    return sets;
  }

  // Whether a family of BCNF subsets is a lossless decomposition that
  // preserves the basis: preserving, it is lossless exactly when it holds
  // a superkey (see the header). Polynomial in the family, so it runs to
  // the end past the limit.
  bool keeps(const std::vector<name_mask>& family) const {
    return holds_superkey(family) && preserves(family);
  }

  // Each dependency of the basis that some schema holds whole, by the
  // first such schema, and a superkey first: what a family needs at the
  // least, without duplicates.
  std::vector<name_mask> seed_family(const std::vector<name_mask>& sets) const {
    std::vector<name_mask> seed;
    auto add = [&](auto holds) {
      const auto s = std::find_if(sets.begin(), sets.end(), holds);
      if (s != sets.end() && std::find(seed.begin(), seed.end(), *s) == seed.end()) seed.push_back(*s);
    };
    add([&](name_mask s) { return within(all_, closure_[s]); });
    for (const mask_dependency& d : basis_) add([&](name_mask s) { return within(d.left | d.right, s); });
    return seed;
  }

 private:
  // X+, grown from a set between X and X+, such as (X - {c})+ with X.
  name_mask closure_from(name_mask reached) const {
    for (bool grew = true; grew;) {
      grew = false;
      work_ += static_cast<int64_t>(basis_.size()) + 1;
      for (const mask_dependency& d : basis_)
        if (within(d.left, reached) && !within(d.right, reached)) {
          reached |= d.right;
          grew = true;
        }
    }
    return reached;
  }

  // S is in BCNF when every S - {c} is and no X = S - {y, b} gives y
  // without b: any other violation of S is one of some S - {c} already.
  bool in_bcnf(name_mask s) const {
    for (name_mask rest = s; rest; rest &= rest - 1)
      if (!bcnf_[s & ~lowest(rest)]) return false;
    work_ += std::popcount(s) * std::popcount(s);
    for (name_mask ys = s; ys; ys &= ys - 1)
      for (name_mask bs = s & ~lowest(ys); bs; bs &= bs - 1) {
        const name_mask x = s & ~lowest(ys) & ~lowest(bs);
        if ((closure_[x] & lowest(ys)) && !(closure_[x] & lowest(bs))) return false;
      }
    return true;
  }

  bool holds_superkey(const std::vector<name_mask>& family) const {
    return std::any_of(family.begin(), family.end(), [&](name_mask s) { return within(all_, closure_[s]); });
  }

  // The preservation test: what X reaches through the schemas' projections
  // holds X's right side.
  bool preserves(const std::vector<name_mask>& family) const {
    for (const mask_dependency& d : basis_) {
      name_mask reached = d.left;
      for (name_mask before = ~reached; before != reached && !within(d.right, reached);) {
        before = reached;
        work_ += static_cast<int64_t>(family.size());
        for (name_mask s : family) reached |= closure_[reached & s] & s;
      }
      if (!within(d.right, reached)) return false;
    }
    return true;
  }

  name_mask all_;
  int64_t end_;
  mutable int64_t work_ = 0;
  std::vector<mask_dependency> basis_;
  std::vector<name_mask> closure_;  // by mask, within the attributes
  std::vector<char> bcnf_;          // by mask
};

// Drops each schema in turn, first to last, that the others can do
// without, until the limit.
void drop_schemas(std::vector<name_mask>& family, const subset_tables& t) {
  for (size_t k = 0; k < family.size() && !t.out_of_work();) {
    std::vector<name_mask> fewer = family;
    fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(k));
    if (t.keeps(fewer))
      family = std::move(fewer);
    else
      ++k;
  }
}

// Drops each name of each schema, in column order, that the family can do
// without, until the limit; a subset of a BCNF schema is in BCNF, so each
// stays in BCNF.
void drop_names(std::vector<name_mask>& family, const subset_tables& t) {
  for (name_mask& s : family)
    for (name_mask names = s; names && !t.out_of_work(); names &= names - 1) {
      const name_mask kept = s;
      s &= ~lowest(names);
      if (s == 0 || !t.keeps(family)) s = kept;
    }
}

}  // namespace

preserving_bcnf search_preserving_bcnf(int32_t attributes, const std::vector<column_dependency>& basis,
                                       int64_t max_work) {
  preserving_bcnf found;
  if (attributes > max_preserving_search_names) return found;
  subset_tables t(attributes, basis, max_work);
  if (!t.fill()) return found;
  const std::vector<name_mask> sets = t.maximal_bcnf_sets();
  if (!t.keeps(sets)) {
    found.outcome = preserving_outcome::none_exists;
    return found;
  }
  found.outcome = preserving_outcome::found;
  // The seed is tried first; when it falls short, the other sets join it
  // ahead of it, so that they are the first dropped.
  std::vector<name_mask> family = t.seed_family(sets);
  if (!t.keeps(family)) {
    std::vector<name_mask> rest;
    for (name_mask s : sets)
      if (std::find(family.begin(), family.end(), s) == family.end()) rest.push_back(s);
    family.insert(family.begin(), rest.begin(), rest.end());
  }
  drop_schemas(family, t);
  drop_names(family, t);
  drop_schemas(family, t);
  for (name_mask s : family) found.schemas.push_back(set_of(s));
  std::sort(found.schemas.begin(), found.schemas.end());
  return found;
}

}  // namespace lossless
