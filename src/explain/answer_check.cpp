/*
 * Judges claims about an exercise against facts and closures worked out from its input, and gives
 * back for each a verdict and a function that writes the reason. The verdict is right, wrong or
 * empty, the last where a limit or a name that cannot be written leaves the matter open. Two kinds
 * of claim are compared with facts handed in; keys and covers are tested with closures; key lists,
 * normal forms, designs and the last step of a cover also draw on a report, worked out at first
 * need and kept for later claims. Reasons become text when a format calls them with its way of
 * showing names, so they carry copies of what they mention. Columns are numbers throughout: those
 * below the attribute count are attributes, the others are names outside the attribute list.
 */
#include "answer_check.h"

#include <algorithm>
#include <map>
#include <memory>

#include "explain.h"
#include "workbench_sentences.h"

namespace {

using why_text = std::function<std::string(const show_name&, std::string_view)>;

// Sentences over columns, made when a format asks, with its names.
// Copied into every sentence made later, so it shares the names.
class words {
 public:
  // The names are copied out of the input once, so a sentence stays usable after the input is
  // gone.
  explicit words(const design_input& in)
      : names_(std::make_shared<const std::vector<std::string>>(in.names)) {}
  std::string name(int32_t column, const show_name& show) const { return show((*names_)[column]); }
  // An empty set reads "no name", so that a dependency with an empty left side still makes a
  // sentence.
  std::string names(const column_set& set, const show_name& show) const {
    std::vector<std::string> parts;
    for (int32_t c : set) parts.push_back(show((*names_)[c]));
    return parts.empty() ? "no name" : joined(parts, ", ", ", ");
  }
  // Commas already part the names inside a set, so the sets are parted by semicolons: {A, B} and
  // {C} read "A, B; C".
  std::string sets(const std::vector<column_set>& sets, const show_name& show) const {
    std::vector<std::string> parts;
    for (const column_set& s : sets) parts.push_back(names(s, show));
    return joined(parts, "; ", "; ");
  }
  std::string dependency(const column_dependency& d, const show_name& show, std::string_view arrow) const {
    return names(d.left, show) + std::string(arrow) + names(d.right, show);
  }
  // Tells a closure as the dependencies that extended it, in the order of the trace. A trace
  // without steps gained nothing beyond its starting set.
  std::string steps(const traced_closure& c, const show_name& show, std::string_view arrow) const {
    std::vector<std::string> parts;
    for (const closure_step& s : c.steps)
      parts.push_back(dependency(s.by, show, arrow) + " adds " + names(s.added, show));
    return parts.empty() ? "nothing added" : joined(parts, ", then ", ", then ");
  }
  // The equals sign is kept for a complete trace; any other is said to hold the names found so
  // far. With "->" as the arrow, A under A->B reads "(A)+ = {A, B} (A->B adds B)".
  std::string closure(const traced_closure& c, const show_name& show, std::string_view arrow) const {
    return "(" + names(c.of, show) + ")+ " + (c.complete ? "= {" : "holds {") + names(c.closure, show) +
           "} (" + steps(c, show, arrow) + ")";
  }

 private:
  std::shared_ptr<const std::vector<std::string>> names_;
};

// Holds what the claims of one answer share: the name lookup, the closure under the given
// dependencies and the report. It refers to the input without copying it, so the input must
// outlive the judge, though not the sentences it makes.
class judge {
 public:
  judge(const design_input& in, const answer_facts& facts)
      : in_(in),
        facts_(facts),
        w_(in),
        f_(closure_of(static_cast<int32_t>(in.names.size()), in.dependencies)) {
    // Names outside the attribute list are entered too, since a cover may use them; attribute_set
    // turns them away by their number.
    for (int32_t c = 0; c < static_cast<int32_t>(in.names.size()); ++c) column_[in.names[c]] = c;
    for (int32_t c = 0; c < in.attributes; ++c) attributes_.push_back(c);
  }

  // Starts with an empty verdict and lets the method for the claim's word fill in both the verdict
  // and its reason.
  judged_claim operator()(const answer_claim& claim) {
    judged_claim j{claim.line, claim.text, claim.word, std::nullopt, {}};
    switch (claim.word) {
      case answer_word::lossless:
        return yes_no(j, claim.yes, facts_.lossless, "the decomposition is lossless",
                      "the decomposition is lossy");
      case answer_word::preserved:
        return yes_no(j, claim.yes, facts_.preserved, "every dependency is preserved",
                      "a dependency is not preserved");
      case answer_word::key:
        return key(j, claim);
      case answer_word::keys:
        return keys(j, claim);
      case answer_word::cover:
        return cover(j, claim);
      case answer_word::normal_form:
        return form(j, claim);
      case answer_word::third_nf:
      case answer_word::bcnf:
        return design(j, claim);
    }
    // Reached when the word matches no case: the verdict stays empty and there is no reason to
    // call.
    return j;
  }

 private:
  // Fills in j and hands the same object back, so that a caller can end with one return. An empty
  // right means "not judged".
  static judged_claim& verdict(judged_claim& j, std::optional<bool> right, why_text why) {
    j.right = right;
    j.why = std::move(why);
    return j;
  }

  // A claim is right when it says what is true, so a "no" to a false fact counts as right. The
  // reason states the fact itself, whatever was said.
  judged_claim yes_no(judged_claim& j, bool said, bool truth, const char* if_true, const char* if_false) {
    const std::string fact = truth ? if_true : if_false;
    return verdict(j, said == truth, [fact](const show_name&, std::string_view) { return fact; });
  }

  // The columns of names, or the first name that is no attribute.
  std::optional<column_set> attribute_set(const name_list& names, std::string* unknown) const {
    // Stops at the first name that fails and stores it in unknown, which is left alone on success.
    // With names A, B, C and two attributes, C has number 2 and is refused just like a name that
    // is not in the map.
    column_set set;
    for (const std::string& name : names) {
      auto it = column_.find(name);
      if (it == column_.end() || it->second >= in_.attributes) {
        *unknown = name;
        return std::nullopt;
      }
      set.push_back(it->second);
    }
    // The sets are later compared with == against the listed keys, so the order in which the
    // answer names its columns must not matter.
    return make_set(set);
  }

  judged_claim not_an_attribute(judged_claim& j, const std::string& name) {
    return verdict(j, false, [name](const show_name& show, std::string_view) {
      return show(name) + " is not in the attribute list";
    });
  }

  // Why set is no key: not a superkey (what its closure lacks), or a name
  // that can go; "" when it is a key.
  why_text no_key(const column_set& set) {
    // The superkey test comes first, because minimality means nothing for a set whose closure
    // lacks an attribute.
    const traced_closure c = f_.trace(set);
    const column_set lacks = set_difference(attributes_, c.closure);
    if (!lacks.empty())
      return [w = w_, set, lacks](const show_name& show, std::string_view) {
        return "(" + w.names(set, show) + ")+ lacks " + w.names(lacks, show);
      };
    // Dropping one name at a time is enough: a larger set has at least the closure of a smaller
    // one, so if some proper subset is a superkey, so is a set with just one name less. For ABC
    // with key A, dropping B leaves AC, which is still a superkey.
    for (int32_t b : set) {
      const column_set rest = set_difference(set, {b});
      if (is_superkey(f_, rest, attributes_))
        return [w = w_, set, rest, b](const show_name& show, std::string_view) {
          return w.names(set, show) + " is a superkey but not minimal: without " + w.name(b, show) + ", (" +
                 w.names(rest, show) + ")+ still holds every attribute";
        };
    }
    // An empty function, which the callers test as a bool to learn that set is a key.
    return nullptr;
  }

  // Reads the first set of the claim, which must exist. An unknown name makes the claim wrong
  // before any closure is taken.
  judged_claim key(judged_claim& j, const answer_claim& claim) {
    std::string unknown;
    const std::optional<column_set> set = attribute_set(claim.sets[0], &unknown);
    if (!set) return not_an_attribute(j, unknown);
    if (why_text why = no_key(*set)) return verdict(j, false, why);
    const column_set k = *set;
    return verdict(j, true, [w = w_, k](const show_name& show, std::string_view) {
      return w.names(k, show) +
             " is a candidate key: its closure holds every attribute, and no proper subset's does";
    });
  }

  // The claim is right when the sets said are keys and none of the listed keys is left out. Saying
  // a key twice changes nothing, since sets are looked up and not counted.
  judged_claim keys(judged_claim& j, const answer_claim& claim) {
    std::vector<column_set> said;
    for (const name_list& names : claim.sets) {
      std::string unknown;
      const std::optional<column_set> set = attribute_set(names, &unknown);
      if (!set) return not_an_attribute(j, unknown);
      said.push_back(*set);
    }
    // Tested by closure and not by absence from the listing, because a listing that stopped early
    // may lack a real key.
    std::vector<column_set> not_keys;
    for (const column_set& s : said)
      if (no_key(s)) not_keys.push_back(s);
    const key_list& all = keys_of_attributes();
    std::vector<column_set> missed;
    for (const column_set& k : all.keys)
      if (std::find(said.begin(), said.end(), k) == said.end()) missed.push_back(k);
    // This comes before the test for a complete listing: a wrong set or a missed key settles the
    // claim even when the listing was cut short.
    if (!not_keys.empty() || !missed.empty())
      return verdict(j, false, [w = w_, not_keys, missed](const show_name& show, std::string_view) {
        std::vector<std::string> faults;
        if (!missed.empty()) faults.push_back("misses " + w.sets(missed, show));
        for (const column_set& s : not_keys) faults.push_back(w.names(s, show) + " is not a key");
        return joined(faults, "; ", "; ");
      });
    // What was said covers the keys found so far, but a key beyond the limit might be missing from
    // it, so the verdict stays empty.
    if (!all.complete)
      return verdict(j, std::nullopt, [n = all.keys.size()](const show_name&, std::string_view) {
        return "not judged: every key listed is one, but the listing stopped at " + std::to_string(n) +
               " keys, so there may be more";
      });
    return verdict(j, true, [count = all.keys.size()](const show_name&, std::string_view) {
      return count == 1 ? std::string("that is the one candidate key")
                        : "those are the " + std::to_string(count) + " candidate keys";
    });
  }

  // The first fault of a cover, or nullptr: equivalence first, then
  // trivial and redundant dependencies, then extraneous names.
  why_text cover_fault(const std::vector<column_dependency>& said) {
    // Two sets of dependencies are equivalent when each implies the other. This half takes each
    // given left side under the cover and looks for the given right side in its closure.
    const int32_t columns = static_cast<int32_t>(in_.names.size());
    const dependency_closure g = closure_of(columns, said);
    for (size_t d = 0; d < in_.dependencies.size(); ++d) {
      const column_dependency& given = in_.dependencies[d];
      const traced_closure c = g.trace(given.left);
      if (!is_subset(given.right, c.closure))
        return [w = w_, given, c](const show_name& show, std::string_view arrow) {
          return "it does not imply " + w.dependency(given, show, arrow) + ": under it, " +
                 w.closure(c, show, arrow);
        };
    }
    // The other half: each dependency of the cover must follow from the given ones. Once both
    // halves hold, the tests below are purely about minimality.
    for (const column_dependency& d : said) {
      const traced_closure c = f_.trace(d.left);
      if (!is_subset(d.right, c.closure))
        return [w = w_, d, c](const show_name& show, std::string_view arrow) {
          return w.dependency(d, show, arrow) +
                 " does not follow from the dependencies: " + w.closure(c, show, arrow);
        };
    }
    // Singles, so that a merged right side is tested name by name.
    std::vector<column_dependency> singles;
    // A->BC becomes A->B and A->C, so one superfluous name on a right side is found even if the
    // other is needed. Every entry has exactly one name on the right, which the uses of right[0]
    // below rely on.
    for (const column_dependency& d : said)
      for (int32_t a : d.right) singles.push_back({d.left, {a}});
    // Built from singles in the same order, so that index s switches the same dependency in both.
    dependency_closure h = closure_of(columns, singles);
    for (size_t s = 0; s < singles.size(); ++s) {
      const column_dependency& d = singles[s];
      // Must come before the redundancy test: a left side is in its own closure, so a trivial
      // dependency would be reported there as redundant.
      if (contains(d.left, d.right[0]))
        return [w = w_, d](const show_name& show, std::string_view arrow) {
          return w.dependency(d, show, arrow) + " is trivial";
        };
      // Switches the dependency off, asks whether the others still give its right side, and
      // switches it on again so the next one is tested against the full set. In A->B, B->C, A->C
      // the third is redundant: without it, A still gives B and then C. A dependency said twice is
      // caught too, since its twin stays on.
      h.set_on(static_cast<int32_t>(s), false);
      const traced_closure c = h.trace_to(d.left, d.right[0]);
      h.set_on(static_cast<int32_t>(s), true);
      if (contains(c.closure, d.right[0]))
        return [w = w_, d, c](const show_name& show, std::string_view arrow) {
          return w.dependency(d, show, arrow) + " is redundant: without it, (" + w.names(c.of, show) +
                 ")+ still holds " + w.names(d.right, show) + " (" + w.steps(c, show, arrow) + ")";
        };
    }
    for (const column_dependency& d : singles)
      for (int32_t b : d.left) {
        // All dependencies are on again here, the tested one included, as shortening a left side
        // is judged against the whole cover. With AB->C and A->B, dropping B leaves A, which gives
        // B and then C, so B is extraneous; dropping A leaves B, which gives nothing.
        const column_set rest = set_difference(d.left, {b});
        const traced_closure c = h.trace_to(rest, d.right[0]);
        if (contains(c.closure, d.right[0]))
          return [w = w_, d, b, c](const show_name& show, std::string_view arrow) {
            return "in " + w.dependency(d, show, arrow) + ", " + w.name(b, show) + " is extraneous: (" +
                   w.names(c.of, show) + ")+ already holds " + w.names(d.right, show) + " (" +
                   w.steps(c, show, arrow) + ")";
          };
      }
    return nullptr;
  }

  // Turns the names into column sets, looks for a fault, and then compares with the tool's own
  // cover. That comparison changes the wording of the reason and not the verdict.
  judged_claim cover(judged_claim& j, const answer_claim& claim) {
    std::vector<column_dependency> said;
    for (const answer_dependency& d : claim.cover) {
      column_dependency dep;
      for (const name_list* side : {&d.left, &d.right})
        for (const std::string& name : *side) {
          // Unlike attribute_set, this takes names outside the attribute list, because the given
          // dependencies may use them and an equivalent cover then needs them.
          auto it = column_.find(name);
          if (it == column_.end())
            return verdict(j, false, [name](const show_name& show, std::string_view) {
              return show(name) + " is not a name of this exercise";
            });
          (side == &d.left ? dep.left : dep.right).push_back(it->second);
        }
      said.push_back({make_set(dep.left), make_set(dep.right)});
    }
    if (why_text fault = cover_fault(said)) return verdict(j, false, fault);
    const bool same = same_dependencies(said, report().cover.result);
    return verdict(j, true, [same](const show_name&, std::string_view) {
      return same ? std::string("equivalent to the dependencies and minimal")
                  : std::string(
                        "equivalent to the dependencies and minimal; it differs from the tool's own, and "
                        "is just as right: a cover is not unique");
    });
  }

  // Compares without regard to order, repetition or merged right sides: A->BC equals A->C, A->B.
  // Both lists become sorted pairs of a left side and one right name, with duplicates removed.
  static bool same_dependencies(std::vector<column_dependency> a, std::vector<column_dependency> b) {
    auto singles = [](std::vector<column_dependency>& deps) {
      std::vector<std::pair<column_set, int32_t>> out;
      for (const column_dependency& d : deps)
        for (int32_t r : d.right) out.push_back({d.left, r});
      std::sort(out.begin(), out.end());
      out.erase(std::unique(out.begin(), out.end()), out.end());
      return out;
    };
    return singles(a) == singles(b);
  }

  // A negative row means the attribute list as a whole; otherwise rows count from 0 while the text
  // counts from 1, so row 0 reads "R1".
  judged_claim form(judged_claim& j, const answer_claim& claim) {
    if (claim.row >= static_cast<int32_t>(in_.rows.size()))
      return verdict(j, false, [n = in_.rows.size()](const show_name&, std::string_view) {
        return "the exercise has " + std::to_string(n) + " sub-schemas";
      });
    const schema_analysis& a = claim.row < 0 ? report().schema : report().subschemas[claim.row];
    const std::string label = claim.row < 0 ? "the attribute list" : "R" + std::to_string(claim.row + 1);
    const std::string truth = form_name(a.form);
    // The form found is exact, and not just a lower bound, when it is the highest one or when the
    // last violation is of the next form up. A result of third whose last violation is of
    // boyce_codd is settled even if the analysis was cut short. This relies on the forms having
    // consecutive values in rising order.
    const bool proven =
        a.form == normal_form::boyce_codd ||
        (!a.violations.empty() && static_cast<int>(a.violations.back().form) == static_cast<int>(a.form) + 1);
    if (!a.complete && !proven)
      return verdict(j, std::nullopt, [label, truth](const show_name&, std::string_view) {
        return "not judged: a limit stopped the work; " + label + " is at least in " + truth;
      });
    if (claim.form == truth)
      return verdict(
          j, true, [label, truth](const show_name&, std::string_view) { return label + " is in " + truth; });
    // Copied out of the report so that the sentence owns it. Without a violation the text ends
    // after the form that holds.
    std::optional<form_violation> v;
    if (!a.violations.empty()) v = a.violations.back();
    return verdict(j, false, [w = w_, label, truth, v](const show_name& show, std::string_view arrow) {
      std::string text = label + " is in " + truth;
      if (v)
        text += std::string(", not ") + form_name(v->form) + ": " + w.dependency(v->dependency, show, arrow);
      return text;
    });
  }

  // Checks in order that the names are attributes, that the schemas hold all attributes, that the
  // join is lossless, that dependencies are preserved where 3NF is claimed, and that the schemas
  // reach the wanted form. The first failure gives the verdict.
  judged_claim design(judged_claim& j, const answer_claim& claim) {
    const bool bcnf = claim.word == answer_word::bcnf;
    std::vector<column_set> schemas;
    for (const name_list& names : claim.sets) {
      std::string unknown;
      const std::optional<column_set> set = attribute_set(names, &unknown);
      if (!set) return not_an_attribute(j, unknown);
      schemas.push_back(*set);
    }
    column_set held;
    // The union is tested before the chase, so a forgotten attribute is named directly instead of
    // showing up as a lossy design.
    for (const column_set& s : schemas) held = set_union(held, s);
    const column_set missing = set_difference(attributes_, held);
    if (!missing.empty())
      return verdict(j, false, [w = w_, missing](const show_name& show, std::string_view) {
        return "no schema holds " + w.names(missing, show);
      });
    const checked_design d = check_design(in_, schemas, report().basis);
    if (!d.written)
      return verdict(j, std::nullopt, [](const show_name&, std::string_view) {
        return std::string(
            "not judged: a name cannot be written in the input format, so the design is not chased");
      });
    if (!d.lossless) {
      // Worked out now and not inside the sentence, because the input text belongs to the local d;
      // the sentence keeps the finished rows.
      const std::vector<std::string> tableau = final_tableau(d.input_text);
      return verdict(j, false,
                     [w = w_, tableau, columns = attributes_](const show_name& show, std::string_view) {
                       return "lossy: the chase ends with no row of a's; final tableau over " +
                              w.names(columns, show) + ": " + joined(tableau, ", ", ", ");
                     });
    }
    const std::vector<column_dependency>& basis = report().basis;
    std::vector<column_dependency> lost;
    // The lost entries are positions in the basis that was passed to check_design, so they must be
    // read from that same basis.
    for (int32_t k : d.lost) lost.push_back(basis[k]);
    // A lost dependency defeats a 3NF claim. For BCNF it is kept and mentioned in the final
    // sentence, where the claim still counts as right.
    if (!bcnf && !lost.empty())
      return verdict(j, false, [w = w_, lost](const show_name& show, std::string_view arrow) {
        std::vector<std::string> parts;
        for (const column_dependency& l : lost) parts.push_back(w.dependency(l, show, arrow));
        return "does not preserve " + joined(parts, ", ", " and ");
      });
    const normal_form wanted = bcnf ? normal_form::boyce_codd : normal_form::third;
    for (size_t s = 0; s < d.schemas.size(); ++s) {
      // Relies on the forms being ordered by strength, so that a schema in BCNF also passes when
      // 3NF is wanted. The first schema that falls short ends the loop.
      if (d.forms[s] >= wanted) continue;
      // The design check gives a form but not the reason for it, so this schema is analysed again
      // to find a violation to show.
      const schema_analysis a = analyse_subschema(f_, d.schemas[s]);
      std::optional<form_violation> v;
      for (const form_violation& x : a.violations)
        if (x.form == wanted) v = x;
      // Falling short may come from a limit and not from a real violation, so the claim is called
      // wrong only with a violation of the wanted form in hand; otherwise the verdict stays empty.
      const bool proven = v.has_value();
      const column_set schema = d.schemas[s];
      return verdict(j, proven ? std::optional<bool>(false) : std::nullopt,
                     [w = w_, schema, v, wanted](const show_name& show, std::string_view arrow) {
                       if (!v) return "not judged: a limit stopped the test of " + w.names(schema, show);
                       return w.names(schema, show) + " is not in " + form_name(wanted) + ": " +
                              w.dependency(v->dependency, show, arrow);
                     });
    }
    return verdict(j, true, [w = w_, bcnf, lost](const show_name& show, std::string_view arrow) {
      if (!bcnf) return std::string("lossless, preserving, and every schema in 3NF");
      if (lost.empty()) return std::string("lossless, every schema in BCNF, and preserving");
      std::vector<std::string> parts;
      for (const column_dependency& l : lost) parts.push_back(w.dependency(l, show, arrow));
      return "lossless and every schema in BCNF; it does not preserve " + joined(parts, ", ", " and ") +
             ", which BCNF need not";
    });
  }

  // The rows of the final tableau of a design's input, as "(a, b1, a)".
  static std::vector<std::string> final_tableau(const std::string& text) {
    // Runs the design's own input text through explain and reads back the last tableau.
    const explain_result r = explain(text, {true, false, {false, false, false, false}});
    std::vector<std::string> rows;
    const explanation& e = r.value;
    for (int32_t row = 0; row < static_cast<int32_t>(e.rows.size()); ++row) {
      std::vector<std::string> cells;
      for (int32_t c = 0; c < e.attributes; ++c) {
        // Symbol 0 is the distinguished one, written "a"; another symbol s is written "b" and its
        // number.
        const int32_t s = e.symbol(e.final_tableau, row, c);
        cells.push_back(s == 0 ? "a" : "b" + std::to_string(s));
      }
      rows.push_back("(" + joined(cells, ", ", ", ") + ")");
    }
    return rows;
  }

  const key_list& keys_of_attributes() { return report().keys.keys; }

  // Worked out at the first call and kept, so an answer with just lossless, preserved or single
  // key claims does not pay for it. It is not replaced afterwards, which keeps the references
  // handed out valid as long as the judge lives.
  const workbench_report& report() {
    if (!report_) report_ = work_out(in_, {true, true, true, false});
    return *report_;
  }

  // A reference, unlike the facts below, which are copied.
  const design_input& in_;
  answer_facts facts_;
  words w_;
  dependency_closure f_;
  std::map<std::string, int32_t> column_;
  column_set attributes_;
  std::optional<workbench_report> report_;
};

}  // namespace

// One judge serves all claims, so the report is worked out at most once. Verdicts come back in the
// order of the claims, and their reasons can be called after the judge is gone because they
// captured copies.
std::vector<judged_claim> judge_answer(const std::vector<answer_claim>& claims, const design_input& input,
                                       const answer_facts& facts) {
  judge j(input, facts);
  std::vector<judged_claim> judged;
  for (const answer_claim& claim : claims) judged.push_back(j(claim));
  return judged;
}
