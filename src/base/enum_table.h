// Tables indexed by an enum, one row per value: row i is the row of value
// i, and the enum's last value, count, is how many there are. Each such
// table asserts it, so that a value without a row, or rows out of order,
// fails to build.
#pragma once

#include <cstddef>

namespace lossless {

template <class key, class row, size_t n>
constexpr bool one_row_per_value(const row (&rows)[n], key row::*member) {
  if (n != static_cast<size_t>(key::count)) return false;
  for (size_t i = 0; i < n; ++i)
    if (rows[i].*member != static_cast<key>(i)) return false;
  return true;
}

}  // namespace lossless
