#include "names.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "hash_mix.h"

namespace lossless {

name_table::key name_table::key_of(std::string_view name) {
  key k;
  k.hash = std::hash<std::string_view>{}(name);
  // Where size_t has 32 bits (WebAssembly), the tag's bits come from a mix.
  if constexpr (sizeof(size_t) < sizeof(uint64_t)) k.hash = hash_mix(k.hash);
  k.filled.tag = (static_cast<uint32_t>(k.hash >> 32) & ~0xFFu) |
                 static_cast<uint32_t>(std::min<size_t>(name.size(), 255));
  std::memcpy(&k.filled.head, name.data(), std::min<size_t>(name.size(), 8));
  return k;
}

size_t name_table::probe(std::string_view name, const key& k) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = k.hash & mask;; i = (i + 1) & mask) {
    const slot& s = slots_[i];
    if (s.id < 0) return i;
    // Equal lengths and heads are equal names up to eight bytes.
    if (s.tag == k.filled.tag && s.head == k.filled.head && (name.size() <= 8 || this->name(s.id) == name))
      return i;
  }
}

name_id name_table::find(std::string_view name) const {
  if (size() == 0) return -1;
  if (slots_.empty()) rehash(lookup_size());
  return slots_[probe(name, key_of(name))].id;
}

name_id name_table::intern(std::string_view name) {
  if ((static_cast<size_t>(size()) + 1) * 2 > slots_.size()) grow();
  return intern_keyed(name, key_of(name));
}

name_id name_table::intern_keyed(std::string_view name, const key& k) {
  const size_t i = probe(name, k);
  if (slots_[i].id >= 0) return slots_[i].id;
  if (size() == INT32_MAX) throw std::length_error("too many distinct names");
  const name_id id = size();
  bytes_.append(name);
  begin_.push_back(bytes_.size());
  slots_[i] = k.filled;
  slots_[i].id = id;
  return id;
}

void name_table::intern_all(std::span<const std::string_view> list, std::vector<name_id>& ids) {
  constexpr size_t batch = 8;
  ids.clear();
  for (size_t start = 0; start < list.size(); start += batch) {
    const size_t n = std::min(batch, list.size() - start);
    while ((static_cast<size_t>(size()) + n + 1) * 2 > slots_.size()) grow();
    const size_t mask = slots_.size() - 1;
    key keys[batch];
    for (size_t k = 0; k < n; ++k) {
      keys[k] = key_of(list[start + k]);
      __builtin_prefetch(&slots_[keys[k].hash & mask]);
    }
    for (size_t k = 0; k < n; ++k) ids.push_back(intern_keyed(list[start + k], keys[k]));
  }
}

// Also after release_lookup(), when the table is empty but the names are not.
void name_table::grow() { rehash(std::max(lookup_size(), slots_.size() * 2)); }

size_t name_table::lookup_size() const {
  return std::max<size_t>(64, std::bit_ceil((static_cast<size_t>(size()) + 1) * 2));
}

// A slot keeps too few of the hash's bits to be placed from, so each name
// is hashed again, in id order, which reads the names front to back; the
// old slots are not needed for it and go first.
void name_table::rehash(size_t count) const {
  std::vector<slot>().swap(slots_);
  slots_.assign(count, slot{});
  const size_t mask = slots_.size() - 1;
  for (name_id id = 0; id < size(); ++id) {
    const key k = key_of(name(id));
    size_t i = k.hash & mask;
    while (slots_[i].id >= 0) i = (i + 1) & mask;
    slots_[i] = k.filled;
    slots_[i].id = id;
  }
}

}  // namespace lossless
