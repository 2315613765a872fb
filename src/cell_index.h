// Open addressing from a cell to its union-find node, for the tableau's
// sparse form (keys row << 32 | column) and bitmap form (keys
// row * columns + column, below 2^27, so half the bytes per slot). A lookup stops at the first
// empty slot: erasing shifts the entries behind the erased one back
// towards their home slots, so no probe sequence ever has a gap, and the
// table holds only the cells that still need a node. It doubles at half
// full, which keeps probes short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

template <typename Key>
class basic_cell_index {
 public:
  int32_t find(Key key) const;            // -1 when absent
  int32_t insert(Key key, int32_t node);  // answers the node now stored
  void put(Key key, int32_t node);        // inserts or replaces
  void erase(Key key);                    // no-op when absent

 private:
  size_t slot(Key key);
  void grow();
  std::vector<Key> keys_;
  std::vector<int32_t> nodes_;  // -1: empty slot
  size_t used_ = 0;
};

using cell_index = basic_cell_index<uint64_t>;
using compact_cell_index = basic_cell_index<uint32_t>;
