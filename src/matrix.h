// The decomposition model and its lossless-join (tableau) test.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "names.h"
#include "tableau.h"

inline constexpr std::string_view lossless_verdict = "vesztes\xe9gmentes\n";
inline constexpr std::string_view lossy_verdict = "nem vesztes\xe9gmentes\n";

// The dependency set. Every dependency line is kept, in input order, as
// interned names; lines with the same left side (same names, same order) act
// as one dependency whose right side is the union of theirs, so no stated
// dependency is lost.
class fuggoseg {
 public:
  void insert(std::span<const name_id> bal, std::span<const name_id> jobb) {
    bal_.push_back(bal);
    jobb_.push_back(jobb);
  }

  // Left side -> merged right side (first positions kept, repeats dropped),
  // in name order.
  std::map<name_list, name_list> get_fugg(const name_table& names) const {
    std::map<name_list, name_list> fugg;
    for (size_t i = 0; i < bal_.size(); ++i) {
      name_list& target = fugg[to_names(bal_[i], names)];
      for (std::string& name : to_names(jobb_[i], names))
        if (std::find(target.begin(), target.end(), name) == target.end()) target.push_back(std::move(name));
    }
    return fugg;
  }

  const id_lists& left_sides() const { return bal_; }
  const id_lists& right_sides() const { return jobb_; }

 private:
  static name_list to_names(std::span<const name_id> ids, const name_table& names) {
    name_list list;
    for (name_id id : ids) list.emplace_back(names.name(id));
    return list;
  }

  id_lists bal_, jobb_;
};

class matrix {
 public:
  void insert_halmaz(name_list halmaz) { insert_halmaz_views({halmaz.begin(), halmaz.end()}); }

  // The same without a std::string per name, for the reader's hot path.
  void insert_halmaz_views(const std::vector<std::string_view>& halmaz) {
    intern_into(halmaz, left_ids);
    halmazok.push_back(left_ids);
  }

  // Callers pass distinct names; their order gives the tableau's columns.
  void set_attr(std::vector<std::string> names_in_order) { attr = std::move(names_in_order); }

  void insert_fugg(name_list bal, name_list jobb) {
    insert_fugg_views({bal.begin(), bal.end()}, {jobb.begin(), jobb.end()});
  }

  void insert_fugg_views(const std::vector<std::string_view>& bal,
                         const std::vector<std::string_view>& jobb) {
    intern_into(bal, left_ids);
    intern_into(jobb, right_ids);
    fuggosegek.insert(left_ids, right_ids);
  }

  const std::vector<std::string>& get_attr() const { return attr; }
  std::vector<name_list> get_halmazok() const {
    std::vector<name_list> lists;
    for (size_t r = 0; r < halmazok.size(); ++r) {
      name_list& list = lists.emplace_back();
      for (name_id id : halmazok[r]) list.emplace_back(names.name(id));
    }
    return lists;
  }
  std::map<name_list, name_list> get_fugg() const { return fuggosegek.get_fugg(names); }
  const tableau& get_sorok() const { return sorok; }
  // Every name loaded so far; sub-schema names first, when loaded first.
  const name_table& get_names() const { return names; }

  // Runs the chase to its fixpoint and answers lossless_verdict or
  // lossy_verdict. The verdict does not depend on the order of the
  // dependencies. May be called again; each call starts from a fresh tableau,
  // which stays in the model afterwards.
  std::string kapcsolas() {
    std::vector<name_id> attr_ids;
    attr_ids.reserve(attr.size());
    for (const std::string& name : attr) attr_ids.push_back(names.intern(name));
    sorok.build(attr_ids, names.size(), halmazok, fuggosegek.left_sides(), fuggosegek.right_sides());
    return std::string(sorok.chase() ? lossless_verdict : lossy_verdict);
  }

 private:
  void intern_into(const std::vector<std::string_view>& list, std::vector<name_id>& ids) {
    ids.clear();
    for (std::string_view name : list) ids.push_back(names.intern(name));
  }

  name_table names;
  fuggoseg fuggosegek;
  std::vector<std::string> attr;
  id_lists halmazok;
  tableau sorok;
  std::vector<name_id> left_ids, right_ids;  // reused, to spare allocations
};
