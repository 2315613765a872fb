// A matrix of bits, all clear at the start. Each row starts on a word of its
// own, so that the bits of one row share cache lines: the tableau's middle
// form keeps one such matrix for its distinguished cells and one for the
// cells that have a union-find node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lossless {

class bit_matrix {
 public:
  void assign(int32_t rows, int32_t width) {
    words_per_row_ = (static_cast<size_t>(width) + 63) / 64;
    words_.assign(static_cast<size_t>(rows) * words_per_row_, 0);
  }
  bool test(int32_t row, int32_t column) const { return words_[word(row, column)] >> (column & 63) & 1; }
  void set(int32_t row, int32_t column) { words_[word(row, column)] |= uint64_t{1} << (column & 63); }
  void clear(int32_t row, int32_t column) { words_[word(row, column)] &= ~(uint64_t{1} << (column & 63)); }
  size_t words_per_row() const { return words_per_row_; }
  uint64_t* row_words(int32_t row) { return words_.data() + static_cast<size_t>(row) * words_per_row_; }
  const uint64_t* row_words(int32_t row) const {
    return words_.data() + static_cast<size_t>(row) * words_per_row_;
  }

 private:
  size_t word(int32_t row, int32_t column) const {
    return static_cast<size_t>(row) * words_per_row_ + static_cast<size_t>(column >> 6);
  }
  size_t words_per_row_ = 0;
  std::vector<uint64_t> words_;
};

}  // namespace lossless
