// A vector that grows by blocks of 2^16 elements and never moves them.
// Growing it copies nothing and never holds two buffers at once, so its
// peak is its size; a std::vector that doubles briefly holds the old buffer
// beside one twice as large, which for the tableau's union-find nodes (tens
// of megabytes on a large fixpoint) was the run's peak.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

template <typename T>
class chunked_vector {
 public:
  chunked_vector() = default;
  chunked_vector(chunked_vector&&) = default;
  chunked_vector& operator=(chunked_vector&&) = default;
  chunked_vector(const chunked_vector& other) { *this = other; }
  chunked_vector& operator=(const chunked_vector& other) {
    if (this == &other) return *this;
    blocks_.clear();
    size_ = 0;
    for (size_t i = 0; i < other.size_; ++i) push_back(other[i]);
    return *this;
  }

  T& operator[](size_t i) { return blocks_[i >> shift][i & mask]; }
  const T& operator[](size_t i) const { return blocks_[i >> shift][i & mask]; }
  size_t size() const { return size_; }
  void push_back(const T& value) {
    if ((size_ >> shift) == blocks_.size()) blocks_.push_back(std::make_unique<T[]>(size_t{1} << shift));
    (*this)[size_++] = value;
  }

 private:
  static constexpr size_t shift = 16, mask = (size_t{1} << shift) - 1;
  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t size_ = 0;
};
