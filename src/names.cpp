#include "names.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <stdexcept>

uint32_t name_table::hash_of(std::string_view name) {
  const uint64_t h = std::hash<std::string_view>{}(name);
  return static_cast<uint32_t>(h ^ (h >> 32));
}

size_t name_table::probe(std::string_view name, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].id >= 0 && (slots_[i].hash != hash || this->name(slots_[i].id) != name))
    i = (i + 1) & mask;
  return i;
}

name_id name_table::find(std::string_view name) const {
  if (slots_.empty()) return -1;
  return slots_[probe(name, hash_of(name))].id;
}

name_id name_table::intern(std::string_view name) {
  if ((static_cast<size_t>(size()) + 1) * 2 > slots_.size()) grow();
  return intern_hashed(name, hash_of(name));
}

name_id name_table::intern_hashed(std::string_view name, uint32_t hash) {
  const size_t i = probe(name, hash);
  if (slots_[i].id >= 0) return slots_[i].id;
  if (size() == INT32_MAX) throw std::length_error("too many distinct names");
  const name_id id = size();
  bytes_.append(name);
  begin_.push_back(bytes_.size());
  slots_[i] = {id, hash};
  return id;
}

void name_table::intern_all(std::span<const std::string_view> list, std::vector<name_id>& ids) {
  constexpr size_t batch = 8;
  ids.clear();
  for (size_t start = 0; start < list.size(); start += batch) {
    const size_t n = std::min(batch, list.size() - start);
    while ((static_cast<size_t>(size()) + n + 1) * 2 > slots_.size()) grow();
    const size_t mask = slots_.size() - 1;
    uint32_t hashes[batch];
    for (size_t k = 0; k < n; ++k) {
      hashes[k] = hash_of(list[start + k]);
      __builtin_prefetch(&slots_[hashes[k] & mask]);
    }
    for (size_t k = 0; k < n; ++k) ids.push_back(intern_hashed(list[start + k], hashes[k]));
  }
}

void name_table::grow() {
  std::vector<slot> old(std::max<size_t>(64, slots_.size() * 2), slot{-1, 0});
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const slot& s : old) {
    if (s.id < 0) continue;
    size_t i = s.hash & mask;
    while (slots_[i].id >= 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}
