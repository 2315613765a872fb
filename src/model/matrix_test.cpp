#include "matrix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>

#include "engine_settings.h"
#include "reader.h"

namespace lossless {

namespace {

struct dependency {
  name_list bal, jobb;
};

struct tableau_case {
  const char* what;
  std::vector<name_list> halmazok;
  std::vector<dependency> fuggosegek;  // in input order
  bool lossless;
};

matrix load(const std::vector<name_list>& halmazok, const std::vector<dependency>& deps) {
  matrix m;
  std::set<std::string> names;
  for (const name_list& h : halmazok) {
    m.insert_halmaz(h);
    names.insert(h.begin(), h.end());
  }
  m.set_attr({names.begin(), names.end()});
  for (const dependency& d : deps) m.insert_fugg(d.bal, d.jobb);
  return m;
}

const tableau_case tableau_cases[] = {
    {"textbook pair", {{"A", "B"}, {"B", "C"}}, {{{"B"}, {"C"}}}, true},
    {"no dependencies", {{"A", "B"}, {"B", "C"}}, {}, false},
    {"one sub-schema holds everything", {{"A", "B", "C"}, {"B"}}, {}, true},
    {"no sub-schemas", {}, {}, false},
    {"repeated name acts once", {{"A", "A", "B"}, {"B", "C"}}, {{{"B"}, {"C"}}}, true},
    {"shared names on both sides", {{"A", "B"}, {"B", "C"}}, {{{"B"}, {"B"}}}, false},
    {"rewrite in every row of the column",
     {{"C", "D"}, {"B", "C"}, {"A", "B"}},
     {{{"B"}, {"D"}}, {{"C"}, {"D"}}, {{"D"}, {"C"}}},
     true},
    {"last row takes part", {{"A", "B"}, {"C", "D"}, {"B", "C", "D"}}, {{{"B"}, {"A"}}}, true},
    {"left sides in either order are distinct keys",
     {{"A", "B", "C"}, {"A", "B", "D"}},
     {{{"B", "A"}, {"D"}}},
     true},
    {"empty left side makes every pair agree", {{"A"}, {"B"}}, {{{}, {"A", "B"}}}, true},

    // A fixpoint, not one pass in key order: B->A makes A->C applicable.
    {"fixpoint B->A->C", {{"A", "B", "C"}, {"B", "D"}}, {{{"A"}, {"C"}}, {{"B"}, {"A"}}}, true},
    {"fixpoint, lines swapped", {{"A", "B", "C"}, {"B", "D"}}, {{{"B"}, {"A"}}, {{"A"}, {"C"}}}, true},
    {"long chain needs many passes",
     {{"a1", "a2"}, {"a2", "a3"}, {"a3", "a4"}, {"a4", "a5"}},
     {{{"a2"}, {"a1"}}, {{"a3"}, {"a2"}}, {{"a4"}, {"a3"}}, {{"a5"}, {"a4"}}},
     true},

    // Equal left sides merge their right sides.
    {"B->C then B->D both count", {{"A", "B", "D"}, {"B", "C"}}, {{{"B"}, {"C"}}, {{"B"}, {"D"}}}, true},
    {"B->D then B->C both count", {{"A", "B", "D"}, {"B", "C"}}, {{{"B"}, {"D"}}, {{"B"}, {"C"}}}, true},

    // Names that no sub-schema holds chase but are not judged.
    {"A->Z, Z->B through an outside name", {{"A", "B"}, {"A", "C"}}, {{{"A"}, {"Z"}}, {{"Z"}, {"B"}}}, true},
    {"outside name alone decides nothing", {{"A", "B"}, {"A", "C"}}, {{{"Z"}, {"B"}}}, false},
    {"empty name outside the sub-schemas", {{"A", "B"}, {"B", "C"}}, {{{""}, {"C"}}}, false},
    {"outside name on the right only", {{"A", "B"}, {"B", "C"}}, {{{"B"}, {"Z"}}}, false},
};

// Each case runs on the dense form that small tableaux get, and on the
// bitmap and sparse forms that larger ones get.
TEST(Tableau, Verdicts) {
  saved_engine_settings saved;
  const int64_t dense_cells = tableau::max_dense_cells, bitmap_cells = tableau::max_bitmap_cells;
  struct form {
    int64_t max_dense_cells, max_bitmap_cells;
    const char* name;
  };
  for (form f :
       {form{dense_cells, bitmap_cells, ""}, form{0, bitmap_cells, " (bitmaps)"}, form{0, 0, " (sparse)"}}) {
    tableau::max_dense_cells = f.max_dense_cells;
    tableau::max_bitmap_cells = f.max_bitmap_cells;
    for (const tableau_case& c : tableau_cases) {
      matrix m = load(c.halmazok, c.fuggosegek);
      EXPECT_EQ(m.kapcsolas(), c.lossless ? lossless_verdict : lossy_verdict) << c.what << f.name;
    }
  }
}

TEST(Tableau, SecondCallGivesTheSameVerdict) {
  matrix m = load({{"A", "B"}, {"B", "C"}}, {{{"B"}, {"C"}}});
  EXPECT_EQ(m.kapcsolas(), lossless_verdict);
  EXPECT_EQ(m.kapcsolas(), lossless_verdict);
}

TEST(Tableau, VerdictBytes) {
  EXPECT_EQ(lossless_verdict, "vesztes\xe9gmentes\n");
  EXPECT_EQ(lossless_verdict.size(), 16u);
  EXPECT_EQ(lossy_verdict.size(), 20u);
  EXPECT_EQ(static_cast<unsigned char>(lossy_verdict[11]), 0xE9);
}

TEST(Dependencies, EqualLeftSidesMergeRightSides) {
  matrix m;
  m.insert_fugg({"B"}, {"C"});
  m.insert_fugg({"B"}, {"D", "C"});
  m.insert_fugg({"A", "B"}, {"E"});
  m.insert_fugg({"B", "A"}, {"F"});
  std::map<name_list, name_list> expected = {{{"A", "B"}, {"E"}}, {{"B"}, {"C", "D"}}, {{"B", "A"}, {"F"}}};
  EXPECT_EQ(m.get_fugg(), expected);
  EXPECT_EQ(m.get_fugg().begin()->first, (name_list{"A", "B"}));
}

TEST(Names, InternedOnceByBytes) {
  name_table names;
  EXPECT_EQ(names.find("A"), -1);
  EXPECT_EQ(names.intern("A"), 0);
  EXPECT_EQ(names.intern(std::string("A\0", 2)), 1);
  EXPECT_EQ(names.intern(""), 2);
  EXPECT_EQ(names.intern("A"), 0);
  for (int i = 0; i < 1000; ++i) names.intern("n" + std::to_string(i));  // through several rehashes
  EXPECT_EQ(names.find(std::string("A\0", 2)), 1);
  EXPECT_EQ(names.find("n999"), 1002);
  EXPECT_EQ(names.name(1002), "n999");
  EXPECT_EQ(names.size(), 1003);
}

// Short random names over a few bytes, zero and 0xFF among them, so that
// repeats, prefixes of one another and names longer than a slot's eight
// head bytes, with equal heads, are all common; lists longer than
// intern_all's batches; the lookup table released now and then.
TEST(Names, InternAllAgreesWithAMap) {
  std::mt19937 rng(20261216);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const char bytes[] = {'a', 'b', '\0', '\xff'};
  for (int round = 0; round < 200; ++round) {
    name_table names;
    std::map<std::string, name_id> expected;
    for (int list = pick(1, 30); list > 0; --list) {
      std::vector<std::string> texts(static_cast<size_t>(pick(0, 20)));
      for (std::string& t : texts) {
        t.assign(static_cast<size_t>(pick(0, 1)) * 8, 'p');  // a shared head or none
        for (int k = pick(0, 11); k > 0; --k) t += bytes[pick(0, 3)];
      }
      const std::vector<std::string_view> views(texts.begin(), texts.end());
      if (pick(0, 3) == 0) names.release_lookup();  // the next call builds it again
      std::vector<name_id> ids{-7};
      if (pick(0, 1)) {
        names.intern_all(views, ids);
      } else {
        ids.clear();
        for (std::string_view v : views) ids.push_back(names.intern(v));
      }
      ASSERT_EQ(ids.size(), texts.size());
      for (size_t i = 0; i < texts.size(); ++i) {
        const name_id want = expected.emplace(texts[i], static_cast<name_id>(expected.size())).first->second;
        ASSERT_EQ(ids[i], want) << "round " << round << ", name " << printable_name(texts[i]);
      }
    }
    ASSERT_EQ(names.size(), static_cast<int32_t>(expected.size()));
    for (const auto& [text, id] : expected) {
      ASSERT_EQ(names.find(text), id) << printable_name(text);
      ASSERT_EQ(names.name(id), text);
    }
    ASSERT_EQ(names.find("c"), -1);
  }
}

// The reader gives the attribute list as ids, a test or the explanation as
// names; either is spelled out or interned from the other when asked for.
TEST(AttributeList, ByIdsOrByNames) {
  matrix m;
  m.insert_halmaz({"A", "B"});
  m.set_attr_ids({1, 0});
  EXPECT_EQ(m.get_attr(), (name_list{"B", "A"}));
  EXPECT_EQ(m.get_attr_ids(), (std::vector<name_id>{1, 0}));
  m.set_attr({"C", "A"});
  EXPECT_EQ(m.get_attr(), (name_list{"C", "A"}));
  EXPECT_EQ(m.get_attr_ids(), (std::vector<name_id>{2, 0}));
  EXPECT_EQ(m.kapcsolas(), lossy_verdict);
  m.set_attr_ids({0});
  EXPECT_EQ(m.get_attr(), (name_list{"A"}));
  EXPECT_EQ(m.kapcsolas(), lossless_verdict);
}

// Two sub-schemas R1, R2 are lossless exactly when the closure of their
// common names covers R1 or R2. Names outside both sub-schemas may occur in
// the dependencies; the closure runs over them too.
bool two_schema_criterion(const name_list& r1, const name_list& r2, const std::vector<dependency>& deps) {
  std::set<std::string> s1(r1.begin(), r1.end()), s2(r2.begin(), r2.end()), closure;
  for (const std::string& a : s1)
    if (s2.count(a)) closure.insert(a);
  for (bool grew = true; grew;) {
    grew = false;
    for (const dependency& d : deps) {
      bool applies = true;
      for (const std::string& a : d.bal) applies = applies && closure.count(a);
      if (!applies) continue;
      for (const std::string& a : d.jobb) grew = closure.insert(a).second || grew;
    }
  }
  auto covers = [&](const std::set<std::string>& s) {
    for (const std::string& a : s)
      if (!closure.count(a)) return false;
    return true;
  };
  return covers(s1) || covers(s2);
}

TEST(Tableau, AgreesWithClosureCriterionOnTwoSubschemas) {
  std::mt19937 rng(20261215);
  const char* names[] = {"A", "B", "C", "D", "E", "F", "G"};  // G never in a sub-schema
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto random_list = [&](int alphabet, int max_len) {
    name_list l;
    for (int k = pick(1, max_len); k > 0; --k) l.push_back(names[pick(0, alphabet - 1)]);
    return l;
  };
  int lossless_count = 0;
  for (int round = 0; round < 4000; ++round) {
    name_list r1 = random_list(6, 4), r2 = random_list(6, 4);
    std::vector<dependency> deps;
    for (int k = pick(0, 5); k > 0; --k) deps.push_back({random_list(7, 2), random_list(7, 2)});
    matrix m = load({r1, r2}, deps);
    bool expected = two_schema_criterion(r1, r2, deps);
    lossless_count += expected;
    ASSERT_EQ(m.kapcsolas() == lossless_verdict, expected) << "round " << round;
  }
  // Both verdicts must be well represented for the comparison to mean much.
  EXPECT_GT(lossless_count, 400);
  EXPECT_LT(lossless_count, 3600);
}

}  // namespace

}  // namespace lossless
