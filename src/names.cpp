#include "names.h"

#include <climits>
#include <functional>
#include <stdexcept>

size_t name_table::probe(std::string_view name, uint64_t hash) const {
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i] >= 0 && (hashes_[slots_[i]] != hash || this->name(slots_[i]) != name)) i = (i + 1) & mask;
  return i;
}

name_id name_table::find(std::string_view name) const {
  if (slots_.empty()) return -1;
  return slots_[probe(name, std::hash<std::string_view>{}(name))];
}

name_id name_table::intern(std::string_view name) {
  if ((static_cast<size_t>(size()) + 1) * 2 > slots_.size()) grow();
  const uint64_t hash = std::hash<std::string_view>{}(name);
  const size_t slot = probe(name, hash);
  if (slots_[slot] >= 0) return slots_[slot];
  if (size() == INT32_MAX) throw std::length_error("too many distinct names");
  const name_id id = size();
  bytes_.append(name);
  begin_.push_back(bytes_.size());
  hashes_.push_back(hash);
  slots_[slot] = id;
  return id;
}

void name_table::grow() {
  slots_.assign(std::max<size_t>(64, slots_.size() * 2), -1);
  const size_t mask = slots_.size() - 1;
  for (name_id id = 0; id < size(); ++id) {
    size_t i = hashes_[id] & mask;
    while (slots_[i] >= 0) i = (i + 1) & mask;
    slots_[i] = id;
  }
}
