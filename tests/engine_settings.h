// The engine's settings that tests change to reach its other paths, put
// back when the scope ends, however it ends (an ASSERT returns early), so
// that no test leaks them into the next.
#pragma once

#include <cstdint>

#include "tableau.h"
#include "zero_closure.h"

namespace lossless {

class saved_engine_settings {
 public:
  saved_engine_settings() = default;
  saved_engine_settings(const saved_engine_settings&) = delete;
  saved_engine_settings& operator=(const saved_engine_settings&) = delete;
  ~saved_engine_settings() {
    tableau::min_bitmap_zeros = min_bitmap_zeros_;
    tableau::max_dense_cells = max_dense_cells_;
    tableau::max_bitmap_cells = max_bitmap_cells_;
    tableau::zero_pass_budget = zero_pass_budget_;
    tableau::zero_closure_first = zero_closure_first_;
    tableau::partitions_first = partitions_first_;
    zero_closure::column_budget = column_budget_;
  }

 private:
  int32_t min_bitmap_zeros_ = tableau::min_bitmap_zeros;
  int64_t max_dense_cells_ = tableau::max_dense_cells;
  int64_t max_bitmap_cells_ = tableau::max_bitmap_cells;
  int64_t zero_pass_budget_ = tableau::zero_pass_budget;
  bool zero_closure_first_ = tableau::zero_closure_first;
  bool partitions_first_ = tableau::partitions_first;
  int64_t column_budget_ = zero_closure::column_budget;
};

}  // namespace lossless
