#include "cell_index.h"

#include <algorithm>

#include "hash_mix.h"

template <typename Key>
int32_t basic_cell_index<Key>::find(Key key) const {
  if (slots_.empty()) return -1;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash_mix(key) & mask;; i = (i + 1) & mask) {
    const entry e = slots_[i];
    if (e.node < 0) return -1;
    if (e.key == key) return e.node;
  }
}

// The slot that holds key, or the empty slot where it belongs.
template <typename Key>
size_t basic_cell_index<Key>::slot(Key key) {
  if ((used_ + 1) * 2 > slots_.size()) grow();
  const size_t mask = slots_.size() - 1;
  size_t i = hash_mix(key) & mask;
  while (slots_[i].node >= 0 && slots_[i].key != key) i = (i + 1) & mask;
  if (slots_[i].node < 0) {
    slots_[i].key = key;
    ++used_;
  }
  return i;
}

template <typename Key>
int32_t basic_cell_index<Key>::insert(Key key, int32_t node) {
  const size_t i = slot(key);
  if (slots_[i].node < 0) slots_[i].node = node;
  return slots_[i].node;
}

template <typename Key>
void basic_cell_index<Key>::put(Key key, int32_t node) {
  slots_[slot(key)].node = node;
}

template <typename Key>
void basic_cell_index<Key>::erase(Key key) {
  if (slots_.empty()) return;
  const size_t mask = slots_.size() - 1;
  size_t hole = hash_mix(key) & mask;
  while (slots_[hole].node < 0 || slots_[hole].key != key) {
    if (slots_[hole].node < 0) return;
    hole = (hole + 1) & mask;
  }
  // An entry after the hole moves into it unless its home slot lies
  // cyclically in (hole, entry]: then the hole does not cut its probe path.
  for (size_t j = hole;;) {
    slots_[hole].node = -1;
    for (;;) {
      j = (j + 1) & mask;
      if (slots_[j].node < 0) {
        --used_;
        return;
      }
      const size_t home = hash_mix(slots_[j].key) & mask;
      const bool stays = hole <= j ? hole < home && home <= j : hole < home || home <= j;
      if (!stays) break;
    }
    slots_[hole] = slots_[j];
    hole = j;
  }
}

template <typename Key>
void basic_cell_index<Key>::grow() {
  std::vector<entry> old = std::move(slots_);
  slots_.assign(std::max<size_t>(64, old.size() * 2), entry{0, -1});
  used_ = 0;
  for (const entry& e : old)
    if (e.node >= 0) insert(e.key, e.node);
}

template class basic_cell_index<uint64_t>;
template class basic_cell_index<uint32_t>;
