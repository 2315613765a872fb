// The decomposition model and its lossless-join (tableau) test.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "names.h"
#include "tableau.h"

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

  // The same map without the copy.
  const std::map<name_list, name_list>& fugg_map() const { return fugg; }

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
  const tableau& get_sorok() const { return sorok; }
  std::map<name_list, name_list> get_fugg() const { return fuggosegek.get_fugg(); }

  // Runs the chase to its fixpoint and answers lossless_verdict or
  // lossy_verdict. The verdict does not depend on the order of the
  // dependencies. May be called again; each call starts from a fresh tableau,
  // which stays in the model afterwards.
  std::string kapcsolas() {
    sorok.build(attr, halmazok, fuggosegek.fugg_map());
    return std::string(sorok.chase() ? lossless_verdict : lossy_verdict);
  }

 private:
  fuggoseg fuggosegek;
  std::vector<std::string> attr;
  std::vector<name_list> halmazok;
  tableau sorok;
};
