// Open addressing from a cell to its union-find node, for the tableau's
// sparse form (keys row << 32 | column) and bitmap form (keys
// row * columns + column, below 2^27, so 8 bytes a slot instead of 12). A
// lookup stops at the first empty slot: erasing shifts the entries behind
// the erased one back towards their home slots, so no probe sequence ever
// has a gap, and the table holds only the cells that still need a node. It doubles at three
// quarters full: probes stay within a cache line or two, and on the largest
// inputs the index is a third of the peak, so a sparser table costs more
// than its shorter probes save. A key and its node share a slot, so that
// a probe costs one cache miss, not two. The slots are split into shards by
// the hash's top bits, each growing on its own, so that growing holds a
// shard's old and new slots at once, never the whole table's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lossless {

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
  struct shard {
    std::vector<entry> slots;
    size_t used = 0;
  };
  static constexpr int shard_bits = 6;
  static uint64_t hash(Key key);
  const shard& shard_of(uint64_t h) const { return shards_[h >> (64 - shard_bits)]; }
  shard& shard_of(uint64_t h) { return shards_[h >> (64 - shard_bits)]; }
  entry& slot(Key key);
  static void grow(shard& s);
  shard shards_[1 << shard_bits];
};

using cell_index = basic_cell_index<uint64_t>;
using compact_cell_index = basic_cell_index<uint32_t>;

}  // namespace lossless
