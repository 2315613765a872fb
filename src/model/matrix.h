// The decomposition model and its lossless-join (tableau) test.
#pragma once

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "names.h"
#include "stepwise.h"
#include "tableau.h"

inline constexpr std::string_view lossless_verdict = "vesztes\xe9gmentes\n";
inline constexpr std::string_view lossy_verdict = "nem vesztes\xe9gmentes\n";

// The dependency set. Every dependency line is kept, in input order, as
// interned names; lines with the same left side (same names, same order) act
// as one dependency whose right side is the union of theirs, so no stated
// dependency is lost.
class fuggoseg {
 public:
  void insert(std::span<const lossless::name_id> bal, std::span<const lossless::name_id> jobb) {
    bal_.push_back(bal);
    jobb_.push_back(jobb);
  }

  // Left side -> merged right side (first positions kept, repeats dropped),
  // in name order.
  std::map<lossless::name_list, lossless::name_list> get_fugg(const lossless::name_table& names) const {
    std::map<lossless::name_list, lossless::name_list> fugg;
    for (size_t i = 0; i < bal_.size(); ++i) {
      lossless::name_list& target = fugg[to_names(bal_[i], names)];
      for (std::string& name : to_names(jobb_[i], names))
        if (std::find(target.begin(), target.end(), name) == target.end()) target.push_back(std::move(name));
    }
    return fugg;
  }

  const lossless::id_lists& left_sides() const { return bal_; }
  const lossless::id_lists& right_sides() const { return jobb_; }

 private:
  static lossless::name_list to_names(std::span<const lossless::name_id> ids,
                                      const lossless::name_table& names) {
    lossless::name_list list;
    for (lossless::name_id id : ids) list.emplace_back(names.name(id));
    return list;
  }

  lossless::id_lists bal_, jobb_;
};

class matrix {
 public:
  void insert_halmaz(lossless::name_list halmaz) { insert_halmaz_views({halmaz.begin(), halmaz.end()}); }

  // The same without a std::string per name, for the reader's hot path.
  void insert_halmaz_views(const std::vector<std::string_view>& halmaz) {
    intern_into(halmaz, left_ids);
    halmazok.push_back(left_ids);
  }

  // Makes room for this many sub-schemas with this many names in all, so
  // that a reader that counts them first spares the copies of regrowing.
  void reserve_halmazok(size_t count, size_t names_in_all) { halmazok.reserve(count, names_in_all); }

  // Callers pass distinct names; their order gives the tableau's columns.
  void set_attr(std::vector<std::string> names_in_order) {
    attr = std::move(names_in_order);
    attr_ids.clear();
  }

  // The same for names the model holds already, by id: the list is then
  // never spelled out as strings unless get_attr asks for it.
  void set_attr_ids(std::vector<lossless::name_id> ids_in_order) {
    attr_ids = std::move(ids_in_order);
    attr.clear();
  }

  void insert_fugg(lossless::name_list bal, lossless::name_list jobb) {
    insert_fugg_views({bal.begin(), bal.end()}, {jobb.begin(), jobb.end()});
  }

  void insert_fugg_views(const std::vector<std::string_view>& bal,
                         const std::vector<std::string_view>& jobb) {
    intern_into(bal, left_ids);
    intern_into(jobb, right_ids);
    fuggosegek.insert(left_ids, right_ids);
  }

  // Spelled out on the first call after set_attr_ids, so the reference
  // stays valid until the next set_attr or set_attr_ids. Not safe to call
  // from two threads at once.
  const std::vector<std::string>& get_attr() const {
    for (size_t c = attr.size(); c < attr_ids.size(); ++c) attr.emplace_back(names.name(attr_ids[c]));
    return attr;
  }
  // The attribute list as ids, interning the names of set_attr on the first
  // call after it.
  const std::vector<lossless::name_id>& get_attr_ids() {
    for (size_t c = attr_ids.size(); c < attr.size(); ++c) attr_ids.push_back(names.intern(attr[c]));
    return attr_ids;
  }
  std::vector<lossless::name_list> get_halmazok() const {
    std::vector<lossless::name_list> lists;
    for (size_t r = 0; r < halmazok.size(); ++r) {
      lossless::name_list& list = lists.emplace_back();
      for (lossless::name_id id : halmazok[r]) list.emplace_back(names.name(id));
    }
    return lists;
  }
  std::map<lossless::name_list, lossless::name_list> get_fugg() const { return fuggosegek.get_fugg(names); }
  const lossless::tableau& get_sorok() const { return sorok; }
  // Every name loaded so far; sub-schema names first, when loaded first.
  const lossless::name_table& get_names() const { return names; }

  // Runs the chase to its fixpoint and answers lossless_verdict or
  // lossy_verdict. The verdict does not depend on the order of the
  // dependencies. May be called again; each call starts from a fresh tableau,
  // which stays in the model afterwards.
  std::string kapcsolas() {
    const std::vector<lossless::name_id>& attr_ids = get_attr_ids();
    // The chase needs ids only; a later lookup builds the table again.
    names.release_lookup();
    sorok.build(attr_ids, names.size(), halmazok, fuggosegek.left_sides(), fuggosegek.right_sides());
    return std::string(sorok.chase() ? lossless_verdict : lossy_verdict);
  }

  // The operations of the stepwise chase, which shows the test one
  // equalization at a time (see stepwise_chase); kapcsolas stays on the
  // engine. The columns are the engine's: attr's names in attr's order, then
  // each dependency name that attr lacks, in order of first appearance (left
  // side before right side, line by line).
  int32_t halm_szam() const { return static_cast<int32_t>(halmazok.size()); }

  // Builds the stepwise rows: cell (r, c) is 0 when sub-schema r holds the
  // name of column c (never so in the columns after attr), else r + 1.
  void inic_matrix() {
    const std::vector<lossless::name_id>& attr_ids = get_attr_ids();
    std::vector<int32_t> column_of(names.size(), -1);
    oszlopok = get_attr();
    for (size_t c = 0; c < attr_ids.size(); ++c) column_of[attr_ids[c]] = static_cast<int32_t>(c);
    for (size_t d = 0; d < fuggosegek.left_sides().size(); ++d)
      for (std::span<const lossless::name_id> side :
           {fuggosegek.left_sides()[d], fuggosegek.right_sides()[d]})
        for (lossless::name_id id : side)
          if (column_of[id] < 0) {
            column_of[id] = static_cast<int32_t>(oszlopok.size());
            oszlopok.emplace_back(names.name(id));
          }
    oszlop_of_id = std::move(column_of);
    const int32_t width = static_cast<int32_t>(oszlopok.size());
    std::vector<int32_t> cells(static_cast<size_t>(halm_szam()) * static_cast<size_t>(width));
    for (int32_t r = 0; r < halm_szam(); ++r) {
      int32_t* row = cells.data() + static_cast<size_t>(r) * static_cast<size_t>(width);
      std::fill(row, row + width, r + 1);
      for (lossless::name_id id : halmazok[r])
        if (oszlop_of_id[id] >= 0 && oszlop_of_id[id] < attr_size()) row[oszlop_of_id[id]] = 0;
    }
    lepesek.build(halm_szam(), width, std::move(cells));
  }

  // Appends the stepwise row of the sub-schema added last (insert_halmaz
  // after inic_matrix), as inic_matrix would build it; the other rows keep
  // their symbols.
  void inic_uj_sor() {
    const int32_t r = halm_szam() - 1;
    std::vector<int32_t> row(oszlopok.size(), r + 1);
    for (lossless::name_id id : halmazok[r])
      if (id < static_cast<lossless::name_id>(oszlop_of_id.size()) && oszlop_of_id[id] >= 0 &&
          oszlop_of_id[id] < attr_size())
        row[oszlop_of_id[id]] = 0;
    lepesek.add_row(row);
  }

  bool eleme(int32_t r, std::string_view name) const {
    const lossless::name_id id = names.find(name);
    return id >= 0 && std::find(halmazok[r].begin(), halmazok[r].end(), id) != halmazok[r].end();
  }

  // The column of the name, or -1 when it has none; valid after inic_matrix.
  int32_t indexe(std::string_view name) const {
    const lossless::name_id id = names.find(name);
    return id < 0 || id >= static_cast<lossless::name_id>(oszlop_of_id.size()) ? -1 : oszlop_of_id[id];
  }

  // The columns of a dependency side, looked up once so that the chase need
  // not look up names again.
  std::vector<int32_t> oszlopai(std::span<const lossless::name_id> side) const {
    std::vector<int32_t> columns;
    for (lossless::name_id id : side) columns.push_back(oszlop_of_id[id]);
    return columns;
  }

  // Whether rows i and j hold equal symbols in every listed column; true
  // for an empty list.
  bool egyenloe(int32_t i, int32_t j, std::span<const int32_t> oszlopok_) const {
    for (int32_t c : oszlopok_)
      if (lepesek.at(i, c) != lepesek.at(j, c)) return false;
    return true;
  }

  // Equalizes rows i and j in each listed column, in list order: the larger
  // symbol gives way to the smaller in every row of that column. Appends
  // one equalization per column that changed.
  void egyenlosit(int32_t i, int32_t j, std::span<const int32_t> oszlopok_,
                  std::vector<lossless::equalization>& changes) {
    lossless::equalization step;
    for (int32_t c : oszlopok_)
      if (lepesek.equalize(i, j, c, step)) changes.push_back(step);
  }

  // Whether some stepwise row holds 0 in every column of attr.
  bool nullasor() const {
    for (int32_t r = 0; r < halm_szam(); ++r) {
      int32_t c = 0;
      while (c < attr_size() && lepesek.at(r, c) == 0) ++c;
      if (c == attr_size()) return true;
    }
    return false;
  }

  const lossless::stepwise_rows& get_lepesek() const { return lepesek; }
  // The stepwise rows' column names; valid after inic_matrix.
  const std::vector<std::string>& get_oszlopok() const { return oszlopok; }
  const fuggoseg& get_fuggosegek() const { return fuggosegek; }

 private:
  int32_t attr_size() const { return static_cast<int32_t>(std::max(attr.size(), attr_ids.size())); }

  void intern_into(const std::vector<std::string_view>& list, std::vector<lossless::name_id>& ids) {
    names.intern_all(list, ids);
  }

  lossless::name_table names;
  fuggoseg fuggosegek;
  // The attribute list: whichever of the two is longer is the whole list,
  // the other a prefix of it made on demand.
  mutable std::vector<std::string> attr;
  std::vector<lossless::name_id> attr_ids;
  lossless::id_lists halmazok;
  lossless::tableau sorok;
  lossless::stepwise_rows lepesek;
  std::vector<std::string> oszlopok;
  std::vector<int32_t> oszlop_of_id;
  std::vector<lossless::name_id> left_ids, right_ids;  // reused, to spare allocations
};
