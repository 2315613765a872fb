// Open addressing from a cell (row << 32 | column) to its union-find node,
// for the tableau's sparse form. Cells are never removed, so a lookup stops
// at the first empty slot; the table doubles at half full, which keeps
// probes short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class cell_index {
 public:
  int32_t find(uint64_t key) const;            // -1 when absent
  int32_t insert(uint64_t key, int32_t node);  // answers the node now stored
  void put(uint64_t key, int32_t node);        // inserts or replaces

 private:
  size_t slot(uint64_t key);
  void grow();
  std::vector<uint64_t> keys_;
  std::vector<int32_t> nodes_;  // -1: empty slot
  size_t used_ = 0;
};
