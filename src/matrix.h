// The decomposition model and its lossless-join (tableau) test.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Attribute names are byte strings taken from the input unchanged. std::string
// compares them by unsigned byte value, a proper prefix first, which is the
// order the attribute list and the dependency keys rely on.
using name_list = std::vector<std::string>;

inline constexpr std::string_view lossless_verdict = "vesztes\xe9gmentes\n";
inline constexpr std::string_view lossy_verdict = "nem vesztes\xe9gmentes\n";

// The dependency set: left side -> right side. Every dependency stated with
// the same left side (same names in the same order) adds to one entry.
class fuggoseg {
 public:
  // Merges the right side into an existing entry rather than replacing it,
  // so that no stated dependency is lost. Right-side names keep their first
  // position; repeats are dropped.
  void insert(name_list bal, name_list jobb) {
    name_list& target = fugg[std::move(bal)];
    for (std::string& name : jobb) {
      bool present = false;
      for (const std::string& have : target) present = present || have == name;
      if (!present) target.push_back(std::move(name));
    }
  }

  std::map<name_list, name_list> get_fugg() const { return fugg; }

 private:
  std::map<name_list, name_list> fugg;
};

class matrix {
 public:
  void insert_halmaz(name_list halmaz) { halmazok.push_back(std::move(halmaz)); }

  // Callers pass distinct names; their order gives the tableau's columns.
  void set_attr(std::vector<std::string> names) { attr = std::move(names); }

  void insert_fugg(name_list bal, name_list jobb) { fuggosegek.insert(std::move(bal), std::move(jobb)); }

  const std::vector<std::string>& get_attr() const { return attr; }
  const std::vector<name_list>& get_halmazok() const { return halmazok; }
  std::map<name_list, name_list> get_fugg() const { return fuggosegek.get_fugg(); }

  // Runs the chase to its fixpoint and answers lossless_verdict or
  // lossy_verdict. The verdict does not depend on the order of the
  // dependencies. May be called again; each call starts from a fresh tableau.
  std::string kapcsolas() {
    inic_matrix();
    const std::map<name_list, name_list> deps = fuggosegek.get_fugg();
    bool changed = true;
    while (changed && !nullasor()) {
      changed = false;
      for (const auto& [bal, jobb] : deps)
        for (int32_t i = 0; i + 1 < halm_szam(); ++i)
          for (int32_t j = i + 1; j < halm_szam(); ++j)
            if (egyenloe(i, j, bal)) changed = egyenlosit(i, j, jobb) || changed;
    }
    return std::string(nullasor() ? lossless_verdict : lossy_verdict);
  }

 private:
  int32_t halm_szam() const { return static_cast<int32_t>(halmazok.size()); }

  // Columns are the attribute list, then every dependency name that no
  // sub-schema holds. In such a column every row starts with its own symbol:
  // the name takes part in the chase, but not in the verdict.
  void inic_matrix() {
    columns = attr;
    for (const auto& [bal, jobb] : fuggosegek.get_fugg())
      for (const name_list* side : {&bal, &jobb})
        for (const std::string& name : *side)
          if (indexe(name) < 0) columns.push_back(name);
    sorok.clear();
    for (int32_t r = 0; r < halm_szam(); ++r) {
      std::vector<int32_t> sor(columns.size(), r + 1);
      for (size_t c = 0; c < attr.size(); ++c)
        if (eleme(r, attr[c])) sor[c] = 0;
      sorok.push_back(std::move(sor));
    }
  }

  bool eleme(int32_t r, const std::string& name) const {
    for (const std::string& have : halmazok[r])
      if (have == name) return true;
    return false;
  }

  // -1 when the name has no column yet.
  int32_t indexe(const std::string& name) const {
    for (size_t c = 0; c < columns.size(); ++c)
      if (columns[c] == name) return static_cast<int32_t>(c);
    return -1;
  }

  bool egyenloe(int32_t i, int32_t j, const name_list& names) const {
    for (const std::string& name : names) {
      int32_t c = indexe(name);
      if (sorok[i][c] != sorok[j][c]) return false;
    }
    return true;
  }

  // The smaller symbol survives and replaces the larger one in every row of
  // the column. Answers whether any cell changed.
  bool egyenlosit(int32_t i, int32_t j, const name_list& names) {
    bool changed = false;
    for (const std::string& name : names) {
      int32_t c = indexe(name);
      int32_t survivor = std::min(sorok[i][c], sorok[j][c]);
      int32_t loser = std::max(sorok[i][c], sorok[j][c]);
      if (survivor == loser) continue;
      for (std::vector<int32_t>& sor : sorok)
        if (sor[c] == loser) sor[c] = survivor;
      changed = true;
    }
    return changed;
  }

  // Only the attribute list's columns count.
  bool nullasor() const {
    for (const std::vector<int32_t>& sor : sorok) {
      size_t c = 0;
      while (c < attr.size() && sor[c] == 0) ++c;
      if (c == attr.size()) return true;
    }
    return false;
  }

  fuggoseg fuggosegek;
  std::vector<std::string> attr;
  std::vector<name_list> halmazok;
  std::vector<std::vector<int32_t>> sorok;
  std::vector<std::string> columns;
};
