// Open addressing from a signature's hash to (dependency, row) entries:
// the rows standing in the dependencies' tables. Equal hashes are told
// apart by the caller's comparison of the signatures. A caller keeps at
// most one live entry per (dependency, signature); erasing leaves a
// tombstone, which a lookup steps over and the next growth drops, and the
// table grows (or only rehashes, when mostly tombstones) at half full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lossless {

class signature_table {
 public:
  struct entry {
    uint64_t hash;
    int32_t dep;
    int32_t row;  // -1: empty, -2: removed
  };
  // The live entry of dep with this hash whose row match() accepts.
  template <typename Match>
  const entry* find(uint64_t hash, int32_t dep, Match match) const;
  void insert(uint64_t hash, int32_t dep, int32_t row);
  void erase(uint64_t hash, int32_t dep, int32_t row);  // no-op when absent
  size_t live() const { return live_; }

 private:
  void grow();
  std::vector<entry> slots_;
  size_t filled_ = 0, live_ = 0;  // filled_ counts removed slots too
};

template <typename Match>
const signature_table::entry* signature_table::find(uint64_t hash, int32_t dep, Match match) const {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const entry& e = slots_[i];
    if (e.row == -1) return nullptr;
    if (e.row >= 0 && e.hash == hash && e.dep == dep && match(e.row)) return &e;
  }
}

}  // namespace lossless
