/*
 * Finds, stores and erases keys by linear probing inside one shard. The hash's top bits pick the
 * shard and its low bits the home slot, so find, slot and erase walk the same path for a key.
 * insert and put both go through slot, which is where a shard grows.
 */
#include "cell_index.h"

#include <algorithm>

#include "hash_mix.h"

namespace lossless {

template <typename Key>
uint64_t basic_cell_index<Key>::hash(Key key) {
  return hash_mix(key);
}

template <typename Key>
int32_t basic_cell_index<Key>::find(Key key) const {
  const uint64_t h = hash(key);
  const std::vector<entry>& slots = shard_of(h).slots;
  if (slots.empty()) return -1;
  // Slot counts are powers of two, so the mask replaces a modulo. The probe ends because growth
  // keeps some slots empty.
  const size_t mask = slots.size() - 1;
  for (size_t i = h & mask;; i = (i + 1) & mask) {
    const entry e = slots[i];
    if (e.node < 0) return -1;
    if (e.key == key) return e.node;
  }
}

// The slot that holds key, or the empty slot where it belongs.
template <typename Key>
typename basic_cell_index<Key>::entry& basic_cell_index<Key>::slot(Key key) {
  const uint64_t h = hash(key);
  shard& s = shard_of(h);
  // Tested before the probe, even for a key already present. An unused shard grows at once (4 >
  // 0); one of 16 slots holds 12 entries and grows on the next call (52 > 48).
  if ((s.used + 1) * 4 > s.slots.size() * 3) grow(s);
  const size_t mask = s.slots.size() - 1;
  size_t i = h & mask;
  while (s.slots[i].node >= 0 && s.slots[i].key != key) i = (i + 1) & mask;
  if (s.slots[i].node < 0) {
    s.slots[i].key = key;
    // The slot is counted before it has a node, so the caller must store one that is not negative
    // straight away.
    ++s.used;
  }
  return s.slots[i];
}

template <typename Key>
int32_t basic_cell_index<Key>::insert(Key key, int32_t node) {
  entry& e = slot(key);
  if (e.node < 0) e.node = node;
  return e.node;
}

template <typename Key>
void basic_cell_index<Key>::put(Key key, int32_t node) {
  slot(key).node = node;
}

template <typename Key>
void basic_cell_index<Key>::erase(Key key) {
  const uint64_t h = hash(key);
  shard& s = shard_of(h);
  std::vector<entry>& slots = s.slots;
  if (slots.empty()) return;
  const size_t mask = slots.size() - 1;
  size_t hole = h & mask;
  while (slots[hole].node < 0 || slots[hole].key != key) {
    if (slots[hole].node < 0) return;
    hole = (hole + 1) & mask;
  }
  // An entry after the hole moves into it unless its home slot lies
  // cyclically in (hole, entry]: then the hole does not cut its probe path.
  for (size_t j = hole;;) {
    slots[hole].node = -1;
    for (;;) {
      j = (j + 1) & mask;
      if (slots[j].node < 0) {
        --s.used;
        return;
      }
      const size_t home = hash(slots[j].key) & mask;
      // With 16 slots, hole 14 and an entry at 1: home 15 stays, home 14 moves.
      const bool stays = hole <= j ? hole < home && home <= j : hole < home || home <= j;
      if (!stays) break;
    }
    slots[hole] = slots[j];
    hole = j;
  }
}

template <typename Key>
void basic_cell_index<Key>::grow(shard& s) {
  std::vector<entry> old = std::move(s.slots);
  s.slots.assign(std::max<size_t>(16, old.size() * 2), entry{0, -1});
  s.used = 0;
  const size_t mask = s.slots.size() - 1;
  for (const entry& e : old) {
    if (e.node < 0) continue;
    // Keys are already distinct, so looking for an empty slot is enough.
    size_t i = hash(e.key) & mask;
    while (s.slots[i].node >= 0) i = (i + 1) & mask;
    s.slots[i] = e;
    ++s.used;
  }
}

// The members are defined in this source file, so other files can link only against these two key
// types.
template class basic_cell_index<uint64_t>;
template class basic_cell_index<uint32_t>;

}  // namespace lossless
