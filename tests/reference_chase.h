// The slow, obviously correct chase that the engine is checked against: a
// dense tableau, every pair of rows compared for every dependency, whole
// passes repeated until nothing changes. Test-only; it is cubic.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "matrix.h"

namespace lossless {

class reference_tableau {
 public:
  reference_tableau(std::vector<std::string> attr, std::vector<name_list> halmazok,
                    std::map<name_list, name_list> fugg)
      : attr_(std::move(attr)), halmazok_(std::move(halmazok)), fugg_(std::move(fugg)) {}

  explicit reference_tableau(const matrix& m)
      : reference_tableau(m.get_attr(), m.get_halmazok(), m.get_fugg()) {}

  // Stops after this many passes over the dependencies; 1 gives the
  // classic one-pass textbook test, which the benchmark compares against.
  void limit_passes(int32_t passes) { max_passes_ = passes; }

  std::string kapcsolas() {
    inic_matrix();
    bool changed = true;
    for (int32_t pass = 0; changed && pass < max_passes_ && !nullasor(); ++pass) {
      changed = false;
      for (const auto& [bal, jobb] : fugg_)
        for (int32_t i = 0; i + 1 < halm_szam(); ++i)
          for (int32_t j = i + 1; j < halm_szam(); ++j)
            if (egyenloe(i, j, bal)) changed = egyenlosit(i, j, jobb) || changed;
    }
    return std::string(nullasor() ? lossless_verdict : lossy_verdict);
  }

  // Column c of attr, after kapcsolas.
  bool distinguished(int32_t row, int32_t column) const { return sorok_[row][column] == 0; }

 private:
  int32_t halm_szam() const { return static_cast<int32_t>(halmazok_.size()); }

  // Columns are the attribute list, then every dependency name that no
  // sub-schema holds; in those, every row starts with its own symbol.
  void inic_matrix() {
    columns_ = attr_;
    for (const auto& [bal, jobb] : fugg_)
      for (const name_list* side : {&bal, &jobb})
        for (const std::string& name : *side)
          if (indexe(name) < 0) columns_.push_back(name);
    sorok_.clear();
    for (int32_t r = 0; r < halm_szam(); ++r) {
      std::vector<int32_t> sor(columns_.size(), r + 1);
      for (size_t c = 0; c < attr_.size(); ++c)
        if (eleme(r, attr_[c])) sor[c] = 0;
      sorok_.push_back(std::move(sor));
    }
  }

  bool eleme(int32_t r, const std::string& name) const {
    return std::find(halmazok_[r].begin(), halmazok_[r].end(), name) != halmazok_[r].end();
  }

  int32_t indexe(const std::string& name) const {
    for (size_t c = 0; c < columns_.size(); ++c)
      if (columns_[c] == name) return static_cast<int32_t>(c);
    return -1;
  }

  bool egyenloe(int32_t i, int32_t j, const name_list& names) const {
    for (const std::string& name : names) {
      int32_t c = indexe(name);
      if (sorok_[i][c] != sorok_[j][c]) return false;
    }
    return true;
  }

  // The smaller symbol survives and replaces the larger one in every row of
  // the column. Answers whether any cell changed.
  bool egyenlosit(int32_t i, int32_t j, const name_list& names) {
    bool changed = false;
    for (const std::string& name : names) {
      int32_t c = indexe(name);
      int32_t survivor = std::min(sorok_[i][c], sorok_[j][c]);
      int32_t loser = std::max(sorok_[i][c], sorok_[j][c]);
      if (survivor == loser) continue;
      for (std::vector<int32_t>& sor : sorok_)
        if (sor[c] == loser) sor[c] = survivor;
      changed = true;
    }
    return changed;
  }

  // Only the attribute list's columns count.
  bool nullasor() const {
    for (const std::vector<int32_t>& sor : sorok_) {
      size_t c = 0;
      while (c < attr_.size() && sor[c] == 0) ++c;
      if (c == attr_.size()) return true;
    }
    return false;
  }

  std::vector<std::string> attr_;
  std::vector<name_list> halmazok_;
  std::map<name_list, name_list> fugg_;
  std::vector<std::string> columns_;
  std::vector<std::vector<int32_t>> sorok_;
  int32_t max_passes_ = INT32_MAX;
};

}  // namespace lossless
