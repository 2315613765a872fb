// The explanation against slow, obviously correct checks on generated
// inputs: the verdict and final tableau against the engine and the
// reference chase, the JSON steps replayed, the counterexample, the
// preservation answer against a brute-force one, and the key. On a failure
// the input is printed, ready to be saved as a fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "matrix.h"
#include "reader.h"
#include "reference_chase.h"
#include "report.h"
#include "workloads.h"

using namespace lossless;

namespace {

using json = nlohmann::json;
using column_set = std::set<int32_t>;
using tableau_cells = std::vector<std::vector<int32_t>>;

struct dependency_columns {
  column_set left, right;
};

// Every pair of rows, every dependency: the fixpoint condition read off
// the definition.
bool satisfies_every_dependency(const tableau_cells& t, const std::vector<dependency_columns>& deps) {
  for (const dependency_columns& d : deps)
    for (size_t i = 0; i < t.size(); ++i)
      for (size_t j = i + 1; j < t.size(); ++j) {
        auto agree = [&](const column_set& columns) {
          return std::all_of(columns.begin(), columns.end(), [&](int32_t c) { return t[i][c] == t[j][c]; });
        };
        if (agree(d.left) && !agree(d.right)) return false;
      }
  return true;
}

// Applies dependencies until nothing is added.
column_set naive_closure(column_set have, const std::vector<dependency_columns>& deps) {
  for (bool grew = true; grew;) {
    grew = false;
    for (const dependency_columns& d : deps)
      if (std::includes(have.begin(), have.end(), d.left.begin(), d.left.end()))
        for (int32_t c : d.right) grew = have.insert(c).second || grew;
  }
  return have;
}

// The projection of the dependencies onto each sub-schema written out in
// full (S -> closure(S) within the sub-schema, for every subset S), then
// each dependency tested against their union.
std::set<int32_t> brute_force_not_preserved(const std::vector<column_set>& subschemas,
                                            const std::vector<dependency_columns>& deps) {
  std::vector<dependency_columns> projected;
  for (const column_set& schema : subschemas) {
    const std::vector<int32_t> members(schema.begin(), schema.end());
    for (uint32_t mask = 1; mask < (1u << members.size()); ++mask) {
      column_set subset;
      for (size_t k = 0; k < members.size(); ++k)
        if (mask >> k & 1) subset.insert(members[k]);
      column_set implied;
      for (int32_t c : naive_closure(subset, deps))
        if (schema.count(c)) implied.insert(c);
      projected.push_back({subset, implied});
    }
  }
  std::set<int32_t> missed;
  for (size_t d = 0; d < deps.size(); ++d) {
    const column_set reach = naive_closure(deps[d].left, projected);
    if (!std::includes(reach.begin(), reach.end(), deps[d].right.begin(), deps[d].right.end()))
      missed.insert(static_cast<int32_t>(d));
  }
  return missed;
}

testing::AssertionResult fail(const std::string& what, const std::string& input) {
  return testing::AssertionFailure() << what << " on input:\n" << input;
}

int32_t column_of(const json& columns, const std::string& name) {
  for (size_t c = 0; c < columns.size(); ++c)
    if (columns[c] == name) return static_cast<int32_t>(c);
  return -1;
}

// Replays the steps from initial, checking that each held when taken;
// answers the tableau reached, or an empty one after a bad step.
tableau_cells replay(const json& j, const std::vector<dependency_columns>& deps, std::string& problem) {
  tableau_cells t = j["initial"].get<tableau_cells>();
  int32_t pass = 1;
  for (const json& step : j["steps"]) {
    const int32_t i = step["rows"][0], r = step["rows"][1], c = step["column"], from = step["from"],
                  to = step["to"];
    const dependency_columns& d = deps.at(step["dependency"].get<size_t>());
    if (step["pass"] < pass || step["pass"] >= j["passes"]) problem = "passes out of order";
    pass = step["pass"];
    for (int32_t x : d.left)
      if (t[i][x] != t[r][x]) problem = "rows do not agree on the left side";
    // agreeing: exactly the rows that agree with row i on the left side.
    std::vector<int32_t> agreeing;
    for (int32_t k = 0; k < static_cast<int32_t>(t.size()); ++k)
      if (std::all_of(d.left.begin(), d.left.end(), [&](int32_t x) { return t[k][x] == t[i][x]; }))
        agreeing.push_back(k);
    if (!step["group"].is_null() &&
        j["groups"].at(step["group"].get<size_t>()).get<std::vector<int32_t>>() != agreeing)
      problem = "agreeing rows differ";
    if (!d.right.count(c)) problem = "column not on the right side";
    if (to >= from || std::minmax(t[i][c], t[r][c]) != std::minmax(from, to)) problem = "wrong symbols";
    if (!problem.empty()) return {};
    for (std::vector<int32_t>& row : t)
      if (row[c] == from) row[c] = to;
  }
  return t;
}

// The counterexample's claims, checked from its own members and the final
// tableau: r is the final tableau; each projection is r's, tuple for tuple
// in order of first appearance; `missing` is in their join (row
// from_rows[i] gives its part on sub-schema i) and not in r.
std::string counterexample_fault(const json& j, const std::vector<column_set>& subschemas,
                                 int32_t attributes) {
  const json& x = j["counterexample"];
  if (!x.is_object()) return "missing";
  const tableau_cells r = x["relation"].get<tableau_cells>();
  if (r != j["final"].get<tableau_cells>()) return "relation is not the final tableau";
  const std::vector<int32_t> missing = x["missing"].get<std::vector<int32_t>>();
  if (missing != std::vector<int32_t>(static_cast<size_t>(attributes), 0)) return "missing is not all a";
  for (const std::vector<int32_t>& row : r)
    if (std::equal(missing.begin(), missing.end(), row.begin())) return "r holds missing";
  for (size_t i = 0; i < subschemas.size(); ++i) {
    std::vector<std::vector<int32_t>> projection;
    for (const std::vector<int32_t>& row : r) {
      std::vector<int32_t> t;
      for (int32_t c : subschemas[i]) t.push_back(row[c]);
      if (std::find(projection.begin(), projection.end(), t) == projection.end()) projection.push_back(t);
    }
    if (x.contains("projections") && x["projections"][i] != json(projection)) return "a projection differs";
    if (x.contains("projection_sizes") && !x["projection_sizes"].is_null() &&
        x["projection_sizes"][i] != projection.size())
      return "a projection's size differs";
    const int32_t from = x["from_rows"][i];
    for (int32_t c : subschemas[i])
      if (r.at(from)[c] != 0) return "from_rows gives a row that lacks the part";
  }
  return "";
}

// Each repair chased again by the reference, from the input with its
// sub-schemas added, and its preservation tested by brute force; the
// minimal one also with each of its names dropped.
std::string repairs_fault(const json& j, const std::string& input, const std::vector<column_set>& subschemas,
                          const std::vector<dependency_columns>& deps, int32_t attributes) {
  auto lossless_with = [&](const std::vector<name_list>& added) {
    matrix m;
    read_decomposition(input, m);
    for (const name_list& schema : added) m.insert_halmaz(schema);
    return reference_tableau(m).kapcsolas() == lossless_verdict;
  };
  const json& columns = j["columns"];
  for (const json& repair : j["repairs"]) {
    std::vector<name_list> added = repair["add"].get<std::vector<name_list>>();
    std::vector<column_set> repaired = subschemas;
    for (const name_list& schema : added) {
      column_set& cols = repaired.emplace_back();
      for (const std::string& name : schema) {
        const int32_t c = column_of(columns, name);
        if (c < 0 || c >= attributes) return "an added name is no attribute";
        cols.insert(c);
      }
    }
    if (repair["lossless"] != lossless_with(added)) return std::string(repair["kind"]) + " lossless differs";
    // The brute force lists every subset of a sub-schema: only small ones.
    const bool small =
        std::all_of(repaired.begin(), repaired.end(), [](const column_set& c) { return c.size() <= 12; });
    if (small && repair["preserved"] != brute_force_not_preserved(repaired, deps).empty())
      return std::string(repair["kind"]) + " preserved differs";
    if (repair["kind"] == "key" && !j["key_in_subschema"].is_null())
      return "a key offered though one is held";
    if (repair["kind"] != "minimal") continue;
    if (added.size() != 1 || !repair["lossless"]) return "minimal is not one lossless sub-schema";
    for (size_t k = 0; k < added[0].size(); ++k) {
      name_list fewer = added[0];
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(k));
      if (lossless_with({fewer})) return "a name of the minimal repair can be dropped";
    }
  }
  return "";
}

// Each design the explanation offers, explained again from its input
// text, gives the verdict, the preservation and the normal forms it was
// shown with; and 3NF synthesis is lossless and preserving, BCNF lossless.
testing::AssertionResult designs_read_back(const json& j, const std::string& input) {
  if (!j.contains("design")) return testing::AssertionSuccess();
  for (const char* which : {"third_nf", "bcnf"}) {
    const json& d = j["design"][which];
    if (!d["written"]) continue;
    const std::string what = std::string(which) + " design: ";
    if (d["lossless"] != true) return fail(what + "not lossless", input);
    if (std::string(which) == "third_nf" && d["preserved"] != true)
      return fail(what + "not preserving", input);
    // The file is for `lossless`, which reads it by the format's rules alone.
    const json again = json::parse(explain_json(d["input_text"].get<std::string>(), input_notation::exact));
    if (again["rows"] != d["schemas"]) return fail(what + "its file reads back other schemas", input);
    if ((again["verdict"] == "lossless") != d["lossless"])
      return fail(what + "its file's verdict differs", input);
    if (again["preserved"] != d["preserved"]) return fail(what + "its file's preservation differs", input);
    for (size_t s = 0; s < d["schemas"].size(); ++s)
      if (again["subschemas"][s]["normal_form"] != d["normal_forms"][s])
        return fail(what + "its file's normal forms differ", input);
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult explained_right(const std::string& given) {
  const std::string text = explain_json(given);
  json j;
  try {
    j = json::parse(text);
  } catch (const json::exception& error) {
    return fail(std::string("JSON does not parse: ") + error.what(), given);
  }
  if (j.contains("error")) return fail("refused", given);
  // Read as textbook notation, the explanation is of the file it shows,
  // which must then read cleanly.
  const bool textbook = j["reading"]["notation"] == "textbook";
  const std::string input = textbook ? j["reading"]["input_text"].get<std::string>() : given;
  if (textbook) {
    matrix clean;
    if (!read_decomposition(input, clean).empty()) return fail("the textbook reading warns", given);
  }

  matrix m;
  read_decomposition(input, m);
  reference_tableau reference(m);
  const bool lossless = reference.kapcsolas() == lossless_verdict;
  if (m.kapcsolas() != reference.kapcsolas()) return fail("engine and reference differ", input);
  if ((j["verdict"] == "lossless") != lossless) return fail("verdict differs", input);
  if ((j["verdict_word"] == "vesztes\xc3\xa9gmentes") != lossless) return fail("verdict word differs", input);

  const json& columns = j["columns"];
  const int32_t attributes = j["attributes"];
  if (attributes != static_cast<int32_t>(m.get_attr().size())) return fail("attribute count differs", input);
  for (int32_t c = 0; c < attributes; ++c)
    if (columns[c] != m.get_attr()[c]) return fail("attribute list differs", input);
  std::vector<dependency_columns> deps;
  for (const json& d : j["dependencies"]) {
    dependency_columns& cols = deps.emplace_back();
    for (const json& name : d["left"]) cols.left.insert(column_of(columns, name));
    for (const json& name : d["right"]) cols.right.insert(column_of(columns, name));
    if (cols.left.count(-1) || cols.right.count(-1)) return fail("dependency name without a column", input);
  }
  std::vector<column_set> subschemas;
  for (const json& row : j["rows"]) {
    column_set& schema = subschemas.emplace_back();
    for (const json& name : row) schema.insert(column_of(columns, name));
  }

  std::string problem;
  const tableau_cells final_tableau = j["final"].get<tableau_cells>();
  if (replay(j, deps, problem) != final_tableau)
    return fail("replayed steps do not give final: " + problem, input);
  if (!satisfies_every_dependency(final_tableau, deps)) return fail("final is no fixpoint", input);

  // The engine and the reference stop once a row is complete; their cells
  // are final only for a lossy decomposition.
  std::vector<int32_t> complete;
  for (int32_t r = 0; r < static_cast<int32_t>(final_tableau.size()); ++r) {
    bool all_zero = true;
    for (int32_t c = 0; c < attributes; ++c) {
      all_zero = all_zero && final_tableau[r][c] == 0;
      if (!lossless && (m.get_sorok().distinguished(r, c) != (final_tableau[r][c] == 0) ||
                        reference.distinguished(r, c) != (final_tableau[r][c] == 0)))
        return fail("final cell (" + std::to_string(r) + ", " + std::to_string(c) + ") differs", input);
    }
    if (all_zero) complete.push_back(r);
  }
  if (j["lossless_rows"].get<std::vector<int32_t>>() != complete) return fail("lossless_rows differ", input);
  if (lossless == complete.empty()) return fail("the counterexample holds the all-a tuple", input);

  if (lossless != j["counterexample_text"].get<std::string>().empty())
    return fail("counterexample text", input);
  if (!lossless)
    for (size_t r = 0; r < subschemas.size(); ++r)
      for (int32_t c : subschemas[r])
        if (final_tableau[r][c] != 0) return fail("a projection lacks the all-a tuple", input);

  const std::set<int32_t> missed = brute_force_not_preserved(subschemas, deps);
  const std::vector<int32_t> not_preserved = j["not_preserved"].get<std::vector<int32_t>>();
  if (std::set<int32_t>(not_preserved.begin(), not_preserved.end()) != missed)
    return fail("preservation differs from brute force", input);
  if (j["preserved"] != missed.empty()) return fail("preserved differs", input);

  column_set key, all;
  for (const json& name : j["key"]) key.insert(column_of(columns, name));
  for (int32_t c = 0; c < attributes; ++c) all.insert(c);
  auto covers = [&](const column_set& k) {
    const column_set reach = naive_closure(k, deps);
    return std::includes(reach.begin(), reach.end(), all.begin(), all.end());
  };
  if (!std::includes(all.begin(), all.end(), key.begin(), key.end()) || !covers(key))
    return fail("key does not cover the attribute list", input);
  for (int32_t c : key) {
    column_set less = key;
    less.erase(c);
    if (covers(less)) return fail("a key name can be dropped", input);
  }
  if (lossless) {
    if (!j["key_makes_lossless"].is_null() || !j["counterexample"].is_null() || !j["repairs"].is_null())
      return fail("a lossless decomposition has a counterexample or repairs", input);
  } else {
    if (const std::string why = counterexample_fault(j, subschemas, attributes); !why.empty())
      return fail("counterexample: " + why, input);
    if (const std::string why = repairs_fault(j, input, subschemas, deps, attributes); !why.empty())
      return fail("repairs: " + why, input);
  }
  int32_t holding_key = -1;
  for (int32_t i = static_cast<int32_t>(subschemas.size()) - 1; i >= 0; --i)
    if (covers(subschemas[i])) holding_key = i;
  if (j["key_in_subschema"] != (holding_key < 0 ? json(nullptr) : json(holding_key)))
    return fail("key_in_subschema differs", input);
  if (!lossless) {
    matrix with_key;
    read_decomposition(input, with_key);
    name_list names;
    for (const json& name : j["key"]) names.push_back(name);
    with_key.insert_halmaz(names);
    // A key added to a decomposition that preserves the dependencies
    // makes it lossless; without preservation it may not.
    const bool fixed = with_key.kapcsolas() == lossless_verdict;
    if (j["key_makes_lossless"] != fixed) return fail("adding the key", input);
    if (!fixed && missed.empty()) return fail("a key did not help a preserving decomposition", input);
  }
  return designs_read_back(j, input);
}

TEST(ExplainDifferential, SmallFamilies) {
  for (family f : all_families) {
    rng r(0xe4a1a1 + static_cast<uint64_t>(f));
    for (int i = 0; i < 1000; ++i)
      ASSERT_TRUE(explained_right(small_input(f, r))) << family_name(f) << " round " << i;
  }
}

// Inputs of a few odd characters: empty names, NUL, carriage returns,
// lines that are not dependencies, several empty lines, a multi-byte
// letter. Valid UTF-8 only, so that the names in the JSON are the bytes.
TEST(ExplainDifferential, OddCharacters) {
  const std::string alphabet[] = {
      "A", "B", "C", ",", ",", "-", ">", "->", "\n", "\n", "\r\n", std::string(1, '\0'), "\xc3\xa9", " "};
  rng r(0x0dd);
  for (int i = 0; i < 3000; ++i) {
    std::string input;
    for (int32_t k = r.below(40); k > 0; --k) input += alphabet[r.below(std::size(alphabet))];
    ASSERT_TRUE(explained_right(input)) << "round " << i;
  }
}

TEST(ExplainDifferential, MediumWorkloads) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    EXPECT_TRUE(explained_right(random_input(40, 12, 40, seed))) << "random " << seed;
    EXPECT_TRUE(explained_right(random_input(30, 20, 15, seed))) << "random sparse deps " << seed;
    EXPECT_TRUE(explained_right(sparse_input(40, 30, 30, seed))) << "sparse " << seed;
  }
  for (int32_t n : {1, 2, 3, 17, 40}) EXPECT_TRUE(explained_right(chain_input(n))) << "chain " << n;
}

}  // namespace
