// Why a decomposition is lossless or not: the stepwise chase with every
// step, the final tableau, a checked counterexample, dependency
// preservation and a minimal key, for people (text, Markdown, LaTeX) and
// for programs (JSON). Free of I/O, so that it also serves the web page.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer_check.h"
#include "counterexample.h"
#include "explain_limits.h"
#include "explain_options.h"
#include "names.h"
#include "reader.h"
#include "repairs.h"
#include "stepwise_chase.h"
#include "workbench.h"

struct explained_dependency {
  int64_t line;  // counted from 1
  name_list left, right;
};

struct explanation {
  explain_sections sections;
  std::vector<std::string> columns;                // the attribute list, then the extra names
  int32_t attributes = 0;                          // how many leading columns are the attribute list
  std::vector<name_list> rows;                     // the sub-schemas as written, in input order
  std::vector<explained_dependency> dependencies;  // the lines read, in input order
  std::vector<warning> warnings;
  // Row-major, rows.size() x columns.size(): 0 is the distinguished
  // symbol, r + 1 the own symbol of row r.
  std::vector<int32_t> initial, final_tableau;
  chase_record chase;
  std::vector<int32_t> lossless_rows;  // rows holding 0 in every attribute column
  bool lossless = false;
  // Lossy with at least one row, and the final tableau checked to satisfy
  // every dependency, to hold 0 in each row's own sub-schema columns and to
  // have no row of 0s in the attribute list.
  bool counterexample_checked = false;
  std::vector<int32_t> not_preserved;  // indexes into dependencies
  std::vector<int32_t> key;            // attribute columns, in column order
  bool key_checked = false;            // its closure covers the list and no column can go
  // Lossy, and lossless with the key as one more sub-schema (checked by
  // the chase). Not always so: only preserved dependencies guarantee it.
  bool key_makes_lossless = false;
  // Lossy only: the counterexample worked out, and the repairs, each
  // checked by the chase and the preservation test.
  counterexample cx;
  repair_plan repairs;
  int32_t key_in_subschema = -1;  // the first sub-schema whose closure holds every attribute
  // Keys, cover, normal forms and designs, as far as sections.design asks.
  workbench_report workbench;
  // The answer section's claims, judged (answer_check.h), whatever the
  // sections; answer_lines counts its lines that name a word, read or not.
  std::vector<judged_claim> answer;
  int32_t answer_lines = 0;

  int32_t symbol(const std::vector<int32_t>& tableau, int32_t row, int32_t column) const {
    return tableau[static_cast<size_t>(row) * columns.size() + static_cast<size_t>(column)];
  }
};

struct explain_result {
  explanation value;
  std::string error;  // "too large to explain: ..." as over_explain_limits words it; empty on success
};

// Throws std::bad_alloc when memory runs out, and std::length_error as
// run_lossless does.
explain_result explain(std::string_view input, const explain_sections& sections = explain_sections::all());

// The whole explanation in one format, as UTF-8. Text, Markdown and LaTeX
// end with a line feed; JSON is one line without one.
std::string format_explanation(const explanation& e, explain_format format);

// One line of JSON, no line feed, for an input given as bytes; for an input
// over the limits, {"error":"too large to explain: ..."}.
// Members, which callers may rely on: verdict ("lossless" or "lossy"),
// verdict_word, columns, attributes, rows, dependencies ({line, left,
// right}), warnings ({line, text}), initial, passes, steps ({pass,
// dependency, rows: [i, j], column, from, to}), final, lossless_rows,
// counterexample_text, preserved, not_preserved, preservation_text, key,
// key_makes_lossless, key_text. initial and final are arrays of rows, each an array of
// symbols. Passes count from 1, every other index from 0. Names pass
// through utf8_name, texts are the sentences the text format prints. The
// line is written as it goes (json_writer.h): no JSON tree stands in
// memory, so memory running out while writing is a std::bad_alloc that
// unwinds like any other. Throws as explain() does.
std::string explain_json(std::string_view input_bytes);
// The same for an explanation at hand; with a file name, the object starts
// with the member "file", the name as given. Members added since: groups
// (the groups of rows that agreed on a left side when a step was taken,
// each ascending) and group on every step (its index there);
// counterexample (null when lossless or not checked, else relation,
// projections or, past max_listed_relation_cells, projection_sizes, missing
// and from_rows);
// key_in_subschema (the first sub-schema holding a key, or null); repairs
// (null when lossless, else {kind: "preserve", "key" or "minimal", add,
// lossless, preserved}). key_makes_lossless is null when lossless.
// Members of the workbench, each absent when the sections leave its
// section out (see workbench_json.h and the README): closures, keys,
// keys_complete, key_proofs, prime, nonprime, in_every_key, in_no_key,
// cover, subschemas, schema, design; and answer ({line, claim, word, right,
// why}) when the input has an answer section. The join's members are
// absent without the join section, preservation's without preservation.
std::string explanation_json(const explanation& e);
std::string explanation_json(const explanation& e, std::optional<std::string_view> file);
// {"error":MESSAGE}, the line that stands for an input not explained, with
// "file" first when a file name is given.
std::string error_json(std::string_view message, std::optional<std::string_view> file = std::nullopt);

// The sentences every format shows; names as `show` gives them, `arrow`
// between a dependency's sides, `a` for the distinguished symbol. The
// counterexample is empty for a lossless decomposition.
using show_name = std::function<std::string(std::string_view)>;
std::string verdict_word(const explanation& e);  // "veszteségmentes" or "nem veszteségmentes", UTF-8
std::string counterexample_text(const explanation& e, std::string_view a);
std::string preservation_text(const explanation& e, const show_name& show, std::string_view arrow);
std::string key_text(const explanation& e, const show_name& show);
// Names joined by a comma and a blank, and a dependency as LEFT, arrow,
// RIGHT; dependencies are cited by their number in input order, "(1)".
std::string names_text(const name_list& names, const show_name& show);
std::string dependency_number(int32_t dependency);
std::string dependency_text(const explained_dependency& d, const show_name& show, std::string_view arrow);
