// Open addressing from a cell to its union-find node, for the tableau's
// sparse form (keys row << 32 | column) and bitmap form (keys
// row * columns + column, below 2^27, so half the bytes per slot). A lookup stops at the first
// empty slot: erasing shifts the entries behind the erased one back
// towards their home slots, so no probe sequence ever has a gap, and the
// table holds only the cells that still need a node. It doubles at half
// full, which keeps probes short. A key and its node share a slot, so that
// a probe costs one cache miss, not two.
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
  // Packed, so that a 64-bit key's slot takes 12 bytes, not 16.
#pragma pack(push, 4)
  struct entry {
    Key key;
    int32_t node;  // -1: empty slot
  };
#pragma pack(pop)
  size_t slot(Key key);
  void grow();
  std::vector<entry> slots_;
  size_t used_ = 0;
};

using cell_index = basic_cell_index<uint64_t>;
using compact_cell_index = basic_cell_index<uint32_t>;
