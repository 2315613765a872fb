// The sub-schema name a dependency's unknown name was most likely meant to
// be: the nearest by edit distance (insertions, deletions and
// substitutions of bytes), within 1 for names of 4 to 7 bytes and 2 for
// longer ones. Shorter names are left alone: every one-letter name is one
// edit from every other.
//
// Limit: the search compares the name with each candidate, so a caller
// with many names of each kind asks only while budget lasts (see
// near_name_finder); past it, no suggestion is made, never a wrong one.
#pragma once

#include <cstdint>
#include <string_view>

#include "names.h"

namespace lossless {

class near_name_finder {
 public:
  // The candidates are the names with ids below candidates.
  near_name_finder(const name_table& names, name_id candidates) : names_(names), candidates_(candidates) {}

  // The nearest candidate's id, the first by id on a tie; -1 when none is
  // near enough or the budget of comparisons is spent.
  name_id nearest(std::string_view name);

 private:
  const name_table& names_;
  name_id candidates_;
  int64_t budget_ = 20'000'000;  // byte comparisons, some tens of milliseconds
};

}  // namespace lossless
