// Open addressing from a cell (row << 32 | column) to its union-find node,
// for the tableau's sparse and bitmap forms. A lookup stops at the first
// empty slot: erasing shifts the entries behind the erased one back
// towards their home slots, so no probe sequence ever has a gap, and the
// table holds only the cells that still need a node. It doubles at half
// full, which keeps probes short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class cell_index {
 public:
  int32_t find(uint64_t key) const;            // -1 when absent
  int32_t insert(uint64_t key, int32_t node);  // answers the node now stored
  void put(uint64_t key, int32_t node);        // inserts or replaces
  void erase(uint64_t key);                    // no-op when absent

 private:
  size_t slot(uint64_t key);
  void grow();
  std::vector<uint64_t> keys_;
  std::vector<int32_t> nodes_;  // -1: empty slot
  size_t used_ = 0;
};
