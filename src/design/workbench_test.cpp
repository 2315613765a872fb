#include "workbench.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lossless {

namespace {

// Exercises are written with one-letter names: "A,B,C / C,D" for the
// rows, "A,B->C; C->D" for the dependencies. Column A is 0, B is 1, ...
column_set letters(std::string_view text) {
  column_set set;
  for (char c : text)
    if (c >= 'A' && c <= 'Z') set.push_back(c - 'A');
  return make_set(set);
}

std::string text_of(const column_set& set) {
  std::string text;
  for (int32_t c : set) text += static_cast<char>('A' + c);
  return text;
}

std::string text_of(const std::vector<column_set>& sets) {
  std::string text;
  for (const column_set& s : sets) text += (text.empty() ? "" : " ") + text_of(s);
  return text;
}

std::string text_of(const std::vector<column_dependency>& deps) {
  std::string text;
  for (const column_dependency& d : deps)
    text += (text.empty() ? "" : "; ") + text_of(d.left) + "->" + text_of(d.right);
  return text;
}

std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(at, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

design_input exercise(std::string_view rows, std::string_view dependencies) {
  design_input in;
  column_set all;
  for (std::string_view row : split(rows, '/')) {
    in.rows.push_back(letters(row));
    all = set_union(all, in.rows.back());
  }
  in.attributes = static_cast<int32_t>(all.size());
  for (std::string_view d : split(dependencies, ';')) {
    const size_t arrow = d.find("->");
    in.dependencies.push_back({letters(d.substr(0, arrow)), letters(d.substr(arrow + 2))});
    all = set_union(all, set_union(in.dependencies.back().left, in.dependencies.back().right));
  }
  for (int32_t c = 0; c <= all.back(); ++c) in.names.push_back(std::string(1, static_cast<char>('A' + c)));
  return in;
}

struct keys_case {
  const char* rows;
  const char* dependencies;
  const char* keys;  // in the order found
  bool complete;
};

const keys_case keys_cases[] = {
    {"A,B,C,D", "A,B->C; C->D; D->A", "AB BC BD", true},
    {"A,B,C", "A->B; B->A", "AC BC", true},
    // A published answer lists ACD and BCD and misses CDE.
    {"A,B,C,D,E", "A->B; B,C->E; E,D->A", "ACD BCD CDE", true},
    // 2^7 keys: one of each pair; the listing stops at its limit.
    {"A,B,C,D,E,F,G,H,I,J,K,L,M,N",
     "A->B; B->A; C->D; D->C; E->F; F->E; G->H; H->G; I->J; J->I; K->L; L->K; M->N; N->M", nullptr, false},
};

TEST(workbench, candidate_keys) {
  for (const keys_case& c : keys_cases) {
    design_sections keys_and_cover = design_sections::none();
    keys_and_cover.keys = keys_and_cover.cover = true;
    const workbench_report r = work_out(exercise(c.rows, c.dependencies), keys_and_cover);
    if (c.keys) {
      EXPECT_EQ(text_of(r.keys.keys.keys), c.keys) << c.dependencies;
    }
    EXPECT_EQ(r.keys.keys.complete, c.complete) << c.dependencies;
    if (!c.complete) {
      EXPECT_EQ(r.keys.keys.keys.size(), max_listed_keys) << c.dependencies;
    }
  }
}

TEST(workbench, canonical_cover_with_its_steps) {
  // The textbook's own: A is extraneous in A,B->C, and A->C, B->C and the
  // repeated A->B go as redundant.
  design_sections cover = design_sections::none();
  cover.cover = true;
  const workbench_report r = work_out(exercise("A,B,C", "A->B,C; B->C; A->B; A,B->C"), cover);
  EXPECT_EQ(text_of(r.cover.result), "A->B; B->C");
  std::vector<cover_step_kind> kinds;
  for (const cover_step& s : r.cover.steps) kinds.push_back(s.kind);
  EXPECT_EQ(kinds, (std::vector<cover_step_kind>{cover_step_kind::split, cover_step_kind::extraneous,
                                                 cover_step_kind::redundant, cover_step_kind::redundant,
                                                 cover_step_kind::redundant}));
  EXPECT_EQ(text_of(r.cover.steps[1].why.of), "B");
  EXPECT_EQ(text_of(r.cover.steps[1].why.steps[0].added), "C");
}

struct forms_case {
  const char* rows;
  const char* dependencies;
  const char* forms;      // each row's, then the attribute list's
  const char* violation;  // the attribute list's first, as FORM: X->A
};

const char* name_of(normal_form f) {
  return f == normal_form::boyce_codd ? "BCNF"
         : f == normal_form::third    ? "3NF"
         : f == normal_form::second   ? "2NF"
                                      : "1NF";
}

const forms_case forms_cases[] = {
    {"A,B,C / C,D", "A->B; B->C; C->D", "2NF BCNF 2NF", "BCNF: B->C"},
    // Every name prime: 3NF, but C is no superkey.
    {"A,B,C", "A,B->C; C->B", "3NF 3NF", "BCNF: C->B"},
    // D depends on A, part of the key A,B.
    {"A,B,C,D", "A,B->C; A->D", "1NF 1NF", "BCNF: A->D"},
    // A row's own dependencies come from the closure: A->C holds on A,C.
    {"A,B / B,C / A,C", "A->B; B->C", "BCNF BCNF BCNF 2NF", "BCNF: B->C"},
};

TEST(workbench, normal_forms) {
  for (const forms_case& c : forms_cases) {
    const workbench_report r = work_out(exercise(c.rows, c.dependencies), {true, true, true, false});
    std::string forms;
    for (const schema_analysis& a : r.subschemas) forms += std::string(name_of(a.form)) + " ";
    forms += name_of(r.schema.form);
    EXPECT_EQ(forms, c.forms) << c.dependencies;
    ASSERT_FALSE(r.schema.violations.empty()) << c.dependencies;
    const form_violation& v = r.schema.violations.front();
    EXPECT_EQ(std::string(name_of(v.form)) + ": " + text_of({v.dependency}), c.violation) << c.dependencies;
  }
}

// A BCNF or 3NF violation is cited as a part of a dependency shown for the
// schema; only a partial dependency may follow from them, and says so.
TEST(workbench, violations_are_among_the_dependencies_shown) {
  const struct {
    const char* rows;
    const char* dependencies;
  } cases[] = {
      // Former bug: E->B, which follows from E->F and F->B, was cited.
      {"A,B,C,D,E,F / A,C,E / C,D", "E->F; F->B; D->B"},
      {"A,B,C,D", "A->B; B->C; C->D"},
      {"A,B,C,D,E", "A,B->C; C->D; D->E; E->A"},
  };
  for (const auto& c : cases) {
    const workbench_report r = work_out(exercise(c.rows, c.dependencies), {true, true, true, false});
    std::vector<const schema_analysis*> all{&r.schema};
    for (const schema_analysis& a : r.subschemas) all.push_back(&a);
    for (const schema_analysis* a : all)
      for (const form_violation& v : a->violations) {
        bool part_of_shown = false;
        for (const column_dependency& d : a->dependencies)
          part_of_shown |= d.left == v.dependency.left && contains(d.right, v.dependency.right[0]);
        EXPECT_EQ(v.listed, part_of_shown) << c.dependencies;
        if (v.form != normal_form::second) {
          EXPECT_TRUE(v.listed) << c.dependencies << " " << text_of({v.dependency});
        }
      }
  }
}

TEST(workbench, designs) {
  // 3NF keeps A,B,C whole (B,C is held in it); BCNF splits on C->B and
  // loses A,B->C.
  const workbench_report r = work_out(exercise("A,B,C", "A,B->C; C->B"), {});
  EXPECT_EQ(text_of(r.third_nf.schemas), "ABC");
  EXPECT_EQ(text_of(r.third_nf_plan.dropped), "BC");
  EXPECT_TRUE(r.third_nf.written && r.third_nf.lossless && r.third_nf.preserved);
  EXPECT_EQ(text_of(r.bcnf.schemas), "BC AC");
  EXPECT_TRUE(r.bcnf.written && r.bcnf.lossless);
  ASSERT_EQ(r.bcnf.lost.size(), 1u);
  EXPECT_EQ(text_of({r.basis[r.bcnf.lost[0]]}), "AB->C");
  EXPECT_EQ(r.bcnf.input_text, "B,C\nA,C\n\nA,B->C\nC->B\n");
}

struct bcnf_choice_case {
  const char* rows;
  const char* dependencies;
  bcnf_source from;
  std::optional<preserving_outcome> search;
  const char* schemas;
  bool preserved;
};

const bcnf_choice_case bcnf_choice_cases[] = {
    // The splits on C->B give B,C and A,C and lose A->B; the 3NF synthesis
    // keeps it, with every schema in BCNF.
    {"A,B,C", "C->B; A->B", bcnf_source::third_nf, std::nullopt, "BC AB AC", true},
    // The classic: the splits lose A,B->C, as every BCNF design must.
    {"A,B,C", "A,B->C; C->B", bcnf_source::splits, preserving_outcome::none_exists, "BC AC", false},
    // The splits on B,D->C give B,C,D and A,B,D and lose A,C->B,D.
    {"A,B,C,D", "A,C->B,D; B,D->C", bcnf_source::search, preserving_outcome::found, "ABC ACD BCD", true},
    // A,B,D is in 3NF, not BCNF (D->B); A,B->C and B,C->D give A,B->D.
    {"A,B,C,D", "D->B,C; A,B->D; B,C->D", bcnf_source::search, preserving_outcome::found, "ABC BCD", true},
    // A relation in BCNF already is its own design, however the 3NF
    // synthesis splits it.
    {"A,B,C", "A->B; B->C; C->A", bcnf_source::splits, std::nullopt, "ABC", true},
    // The classic beside fifteen names on no side: past the search's names.
    {"A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R", "A,B->C; C->B", bcnf_source::splits, preserving_outcome::stopped,
     "BC AC ABDEFGHIJKLMNOPQR", false},
};

TEST(workbench, bcnf_design_taken) {
  for (const bcnf_choice_case& c : bcnf_choice_cases) {
    const workbench_report r = work_out(exercise(c.rows, c.dependencies), {});
    EXPECT_EQ(r.bcnf_from, c.from) << c.dependencies;
    EXPECT_EQ(r.preserving_search, c.search) << c.dependencies;
    EXPECT_EQ(text_of(r.bcnf.schemas), c.schemas) << c.dependencies;
    EXPECT_TRUE(r.bcnf.written && r.bcnf.lossless) << c.dependencies;
    EXPECT_EQ(r.bcnf.preserved, c.preserved) << c.dependencies;
  }
}

TEST(workbench, names_the_format_cannot_hold_are_not_offered) {
  design_input in = exercise("A,B / B,C", "A->B; B->C");
  in.names[1] = "x->y";
  const workbench_report r = work_out(in, {});
  EXPECT_FALSE(r.third_nf.written);
  EXPECT_FALSE(r.bcnf.written);
}

}  // namespace

}  // namespace lossless
