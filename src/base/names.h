// Attribute names: the by-value list every public interface speaks, and the
// interned form the model stores.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

// Attribute names are byte strings taken from the input unchanged. std::string
// compares them by unsigned byte value, a proper prefix first, which is the
// order the attribute list and the dependency keys rely on.
using name_list = std::vector<std::string>;

using name_id = int32_t;

// Gives each distinct name an id, counted from 0 in order of first
// appearance, and keeps one copy of its bytes.
//
// Each slot of the open-addressing table holds, beside the id, 24 bits of
// the name's hash, its length (up to 255) and its first eight bytes, so a
// slot of another name is told apart without a read outside the table, and
// a name of up to eight bytes is found with the one read of its slot.
class name_table {
 public:
  name_id intern(std::string_view name);
  name_id find(std::string_view name) const;  // -1 when never interned
  // Sets ids to the ids of the listed names, interning them in list order:
  // the ids intern() would give one at a time. The table's reads for
  // several names are started together, so that their cache misses overlap.
  void intern_all(std::span<const std::string_view> list, std::vector<name_id>& ids);
  // Valid until the next intern().
  std::string_view name(name_id id) const {
    return std::string_view(bytes_).substr(begin_[id], begin_[id + 1] - begin_[id]);
  }
  int32_t size() const { return static_cast<int32_t>(begin_.size() - 1); }
  // Frees the lookup table, which on an input of a million names is a
  // tenth of the run's peak; the next find() or intern() builds it again.
  void release_lookup() { std::vector<slot>().swap(slots_); }

 private:
  struct slot {
    name_id id = -1;    // -1: empty
    uint32_t tag = 0;   // hash bits, and min(length, 255) in the low byte
    uint64_t head = 0;  // the first eight bytes, zero-padded
  };
  struct key {
    uint64_t hash;
    slot filled;  // the name's slot, less its id
  };
  static key key_of(std::string_view name);
  size_t probe(std::string_view name, const key& k) const;
  // intern() once the table has room for the name.
  name_id intern_keyed(std::string_view name, const key& k);
  void grow();
  size_t lookup_size() const;  // slots for the names there are
  void rehash(size_t count) const;
  std::string bytes_;
  std::vector<size_t> begin_{0};
  // A power of two in size, or empty. Mutable: find() rebuilds it after
  // release_lookup(), which makes find() unsafe to call from two threads
  // at once.
  mutable std::vector<slot> slots_;
};

// Many id lists in two flat arrays, so that a list costs no allocation.
class id_lists {
 public:
  void push_back(std::span<const name_id> ids) {
    ids_.insert(ids_.end(), ids.begin(), ids.end());
    begin_.push_back(ids_.size());
  }
  size_t size() const { return begin_.size() - 1; }
  // Room for this many lists of this many ids in all.
  void reserve(size_t lists, size_t ids) {
    begin_.reserve(lists + 1);
    ids_.reserve(ids);
  }
  std::span<const name_id> operator[](size_t i) const {
    return std::span<const name_id>(ids_).subspan(begin_[i], begin_[i + 1] - begin_[i]);
  }

 private:
  std::vector<name_id> ids_;
  std::vector<size_t> begin_{0};
};

}  // namespace lossless
