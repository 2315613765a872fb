// A vector that grows by blocks of 2^16 elements and, past the first block,
// never moves them.
// Growing it copies nothing and never holds two buffers at once, so its
// peak is its size; a std::vector that doubles briefly holds the old buffer
// beside one twice as large, which for the tableau's union-find nodes (tens
// of megabytes on a large fixpoint) was the run's peak.
#pragma once

#include <cstddef>
#include <vector>

namespace lossless {

template <typename T>
class chunked_vector {
 public:
  T& operator[](size_t i) { return blocks_[i >> shift][i & mask]; }
  const T& operator[](size_t i) const { return blocks_[i >> shift][i & mask]; }
  size_t size() const { return size_; }
  // The first block grows as a std::vector does, so that a small tableau
  // pays for its own nodes only; later ones are taken whole.
  void push_back(const T& value) {
    if ((size_ >> shift) == blocks_.size()) {
      blocks_.emplace_back();
      if (size_ > 0) blocks_.back().reserve(block);
    }
    blocks_.back().push_back(value);
    ++size_;
  }

 private:
  static constexpr size_t shift = 16, block = size_t{1} << shift, mask = block - 1;
  std::vector<std::vector<T>> blocks_;
  size_t size_ = 0;
};

}  // namespace lossless
