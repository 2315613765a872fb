/*
 * Linear probing over a power-of-two table, in which insert() keeps at least half the slots at -1
 * so that every probe ends.
 */
#include "signature_table.h"

namespace lossless {

void signature_table::insert(uint64_t hash, int32_t dep, int32_t row) {
  if ((filled_ + 1) * 2 > slots_.size()) grow();
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].row >= 0) i = (i + 1) & mask;
  // A reused tombstone is already counted in filled_.
  if (slots_[i].row == -1) ++filled_;
  slots_[i] = {hash, dep, row};
  ++live_;
}

void signature_table::erase(uint64_t hash, int32_t dep, int32_t row) {
  if (slots_.empty()) return;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask; slots_[i].row != -1; i = (i + 1) & mask) {
    entry& e = slots_[i];
    if (e.hash == hash && e.dep == dep && e.row == row) {
      // Storing -1 here would end later probes early and hide entries placed beyond this slot.
      e.row = -2;
      --live_;
      return;
    }
  }
}

// Rehashing drops the removed slots; the table doubles only when it is
// mostly live.
void signature_table::grow() {
  std::vector<entry> old = std::move(slots_);
  // Ten live entries ask for 44 slots, so 64 stays.
  size_t size = 64;
  while (size < live_ * 4 + 4) size *= 2;
  slots_.assign(size, {0, 0, -1});
  // The inserts below count each live entry again.
  filled_ = live_ = 0;
  for (const entry& e : old)
    if (e.row >= 0) insert(e.hash, e.dep, e.row);
}

}  // namespace lossless
