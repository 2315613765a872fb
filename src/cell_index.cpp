#include "cell_index.h"

#include <algorithm>

#include "hash_mix.h"

template <typename Key>
int32_t basic_cell_index<Key>::find(Key key) const {
  if (keys_.empty()) return -1;
  const size_t mask = keys_.size() - 1;
  for (size_t i = hash_mix(key) & mask;; i = (i + 1) & mask) {
    if (keys_[i] == key) return nodes_[i];
    if (nodes_[i] < 0) return -1;
  }
}

// The slot that holds key, or the empty slot where it belongs.
template <typename Key>
size_t basic_cell_index<Key>::slot(Key key) {
  if ((used_ + 1) * 2 > keys_.size()) grow();
  const size_t mask = keys_.size() - 1;
  size_t i = hash_mix(key) & mask;
  while (nodes_[i] >= 0 && keys_[i] != key) i = (i + 1) & mask;
  if (nodes_[i] < 0) {
    keys_[i] = key;
    ++used_;
  }
  return i;
}

template <typename Key>
int32_t basic_cell_index<Key>::insert(Key key, int32_t node) {
  const size_t i = slot(key);
  if (nodes_[i] < 0) nodes_[i] = node;
  return nodes_[i];
}

template <typename Key>
void basic_cell_index<Key>::put(Key key, int32_t node) {
  nodes_[slot(key)] = node;
}

template <typename Key>
void basic_cell_index<Key>::erase(Key key) {
  if (keys_.empty()) return;
  const size_t mask = keys_.size() - 1;
  size_t hole = hash_mix(key) & mask;
  while (keys_[hole] != key || nodes_[hole] < 0) {
    if (nodes_[hole] < 0) return;
    hole = (hole + 1) & mask;
  }
  // An entry after the hole moves into it unless its home slot lies
  // cyclically in (hole, entry]: then the hole does not cut its probe path.
  for (size_t j = hole;;) {
    nodes_[hole] = -1;
    for (;;) {
      j = (j + 1) & mask;
      if (nodes_[j] < 0) {
        --used_;
        return;
      }
      const size_t home = hash_mix(keys_[j]) & mask;
      const bool stays = hole <= j ? hole < home && home <= j : hole < home || home <= j;
      if (!stays) break;
    }
    keys_[hole] = keys_[j];
    nodes_[hole] = nodes_[j];
    hole = j;
  }
}

template <typename Key>
void basic_cell_index<Key>::grow() {
  std::vector<Key> keys = std::move(keys_);
  std::vector<int32_t> nodes = std::move(nodes_);
  keys_.assign(std::max<size_t>(64, keys.size() * 2), 0);
  nodes_.assign(keys_.size(), -1);
  used_ = 0;
  for (size_t i = 0; i < keys.size(); ++i)
    if (nodes[i] >= 0) insert(keys[i], nodes[i]);
}

template class basic_cell_index<uint64_t>;
template class basic_cell_index<uint32_t>;
