// Attribute names: the by-value list every public interface speaks, and the
// interned form the model stores.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Attribute names are byte strings taken from the input unchanged. std::string
// compares them by unsigned byte value, a proper prefix first, which is the
// order the attribute list and the dependency keys rely on.
using name_list = std::vector<std::string>;

using name_id = int32_t;

// Gives each distinct name an id, counted from 0 in order of first
// appearance, and keeps one copy of its bytes.
class name_table {
 public:
  name_id intern(std::string_view name);
  name_id find(std::string_view name) const;  // -1 when never interned
  // Valid until the next intern().
  std::string_view name(name_id id) const {
    return std::string_view(bytes_).substr(begin_[id], begin_[id + 1] - begin_[id]);
  }
  int32_t size() const { return static_cast<int32_t>(begin_.size() - 1); }

 private:
  size_t probe(std::string_view name, uint64_t hash) const;
  void grow();
  std::string bytes_;
  std::vector<size_t> begin_{0};
  std::vector<uint64_t> hashes_;  // per id
  std::vector<name_id> slots_;    // open addressing; -1 is empty
};

// Many id lists in two flat arrays, so that a list costs no allocation.
class id_lists {
 public:
  void push_back(std::span<const name_id> ids) {
    ids_.insert(ids_.end(), ids.begin(), ids.end());
    begin_.push_back(ids_.size());
  }
  size_t size() const { return begin_.size() - 1; }
  std::span<const name_id> operator[](size_t i) const {
    return std::span<const name_id>(ids_).subspan(begin_[i], begin_[i + 1] - begin_[i]);
  }

 private:
  std::vector<name_id> ids_;
  std::vector<size_t> begin_{0};
};
