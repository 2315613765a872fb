// Lists stored compressed, the form every list of the tableau and its
// searches takes: list i is items[begin[i]..begin[i + 1]].
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lossless {

struct compressed_lists {
  std::span<const int32_t> begin, items;
  int32_t size() const { return static_cast<int32_t>(begin.size()) - 1; }
  std::span<const int32_t> operator[](int32_t i) const {
    return items.subspan(begin[i], begin[i + 1] - begin[i]);
  }
};

// The lists turned round: for each target 0 to targets - 1, the numbers of
// the lists that hold it, in list order. Items at or beyond targets are left
// out.
inline void transpose(compressed_lists lists, int32_t targets, std::vector<int32_t>& target_begin,
                      std::vector<int32_t>& target_lists) {
  target_begin.assign(targets + 1, 0);
  for (int32_t t : lists.items)
    if (t < targets) ++target_begin[t + 1];
  for (int32_t t = 0; t < targets; ++t) target_begin[t + 1] += target_begin[t];
  target_lists.resize(target_begin[targets]);
  std::vector<int32_t> fill(target_begin.begin(), target_begin.end() - 1);
  for (int32_t list = 0; list < lists.size(); ++list)
    for (int32_t t : lists[list])
      if (t < targets) target_lists[fill[t]++] = list;
}

}  // namespace lossless
