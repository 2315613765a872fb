// Every sentence the reports say, one row each in one table: a pattern with
// named blanks (base's blanks.h), so that a language may order a
// sentence's parts as it does. A second language is a second table of the
// same rows in the same order, handed to say in place of English; the
// code that builds the sentences stays one.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "blanks.h"

namespace lossless {

// The sentences, in the order of english_phrases below. count is no
// sentence: it stands last, so that it is how many there are.
enum class phrase {
  title_verdict,
  title_columns,
  title_rows,
  title_dependencies,
  title_warnings,
  title_answer,
  title_initial,
  title_steps,
  title_final_tableau,
  title_counterexample,
  title_preservation,
  title_key,
  title_repairs,
  title_extra_names,
  title_keys,
  title_cover,
  title_forms,
  title_third_nf,
  title_bcnf,
  none,
  verdict_lossless,
  verdict_lossy,
  verdict_meaning_lossless,
  verdict_meaning_lossy,
  attribute_list_names,
  extra_names_line,
  cited_dependency,
  warning_line,
  tableau_row,
  its_left_side,
  rows_listed,
  rows_cut,
  chase_step,
  pass_steps,
  pass_changes_nothing,
  no_row_all_a,
  row_all_a,
  rows_all_a,
  no_subschemas_no_row,
  counterexample_summary,
  relation_r,
  projections_listed,
  projection,
  projection_sizes_one,
  projection_sizes_many,
  join_from_rows,
  join_part,
  join_from_own_rows,
  join_more_than_r,
  satisfies_checked_one,
  satisfies_checked_many,
  satisfies_every,
  satisfied_none,
  satisfied_group,
  satisfied_groups,
  nothing_to_preserve,
  preserved,
  not_preserved,
  empty_key,
  minimal_key,
  key_makes_lossless,
  key_does_not_help,
  repairs_checked,
  repair_preserve,
  repair_key,
  repair_minimal,
  outcome_lossless_preserved,
  outcome_lossless_not_preserved,
  outcome_lossy_preserved,
  outcome_lossy_not_preserved,
  key_in_subschema,
  minimal_skipped,
  claim_right,
  claim_wrong,
  claim_unjudged,
  no_claim_read,
  claims_right,
  extra_names_note,
  names_order,
  no_name,
  closure_step,
  nothing_added,
  closure_complete,
  closure_part,
  without_name,
  key_proof,
  key_proof_minimal,
  keys_limit,
  keys_listing_stopped,
  in_every_key,
  in_no_key,
  prime,
  nonprime,
  nonprime_incomplete,
  cover_split,
  cover_trivial,
  cover_extraneous,
  cover_redundant_copy,
  cover_redundant,
  cover_merged,
  cover_kept,
  cover_steps,
  cover_result,
  cover_not_unique,
  the_attribute_list,
  analysis_title,
  analysis_title_proven,
  analysis_title_at_least,
  analysis_dependencies,
  analysis_keys,
  violation,
  not_superkey,
  not_superkey_not_prime,
  partial_dependency,
  third_nf_with_key,
  third_nf_key_held,
  schema_dropped,
  bcnf_method,
  bcnf_split,
  bcnf_no_split,
  bcnf_limit,
  design_input_file,
  design_not_written,
  design_checked,
  design_lossless,
  design_lossy,
  design_preserves,
  design_lost,
  design_must_preserve_lost,
  design_all_in_form,
  design_not_in_form,
  design_not_in_form_limit,
  // The page's lists, cut short (shorten_lists).
  more_items,
  count
};
inline constexpr size_t phrase_count = static_cast<size_t>(phrase::count);

struct phrase_row {
  phrase id;
  std::string_view pattern;
};
// A language's table: one row per phrase, row i for phrase i.
using phrase_catalog = std::span<const phrase_row, phrase_count>;

// Names, numbers, symbols and dependencies are blanks, filled already in
// the format's markup; lists are joined by text_join.h before they fill a
// blank.
inline constexpr phrase_row english_phrases[] = {
    {phrase::title_verdict, "Verdict"},
    {phrase::title_columns, "Columns"},
    {phrase::title_rows, "Sub-schemas (rows)"},
    {phrase::title_dependencies, "Dependencies"},
    {phrase::title_warnings, "Warnings"},
    {phrase::title_answer, "Your answer"},
    {phrase::title_initial, "Initial tableau"},
    {phrase::title_steps, "Steps"},
    {phrase::title_final_tableau, "Final tableau"},
    {phrase::title_counterexample, "Counterexample"},
    {phrase::title_preservation, "Dependency preservation"},
    {phrase::title_key, "Key"},
    {phrase::title_repairs, "Repairs"},
    {phrase::title_extra_names, "Names in no sub-schema"},
    {phrase::title_keys, "Candidate keys"},
    {phrase::title_cover, "Canonical cover"},
    {phrase::title_forms, "Normal forms"},
    {phrase::title_third_nf, "3NF synthesis"},
    {phrase::title_bcnf, "BCNF decomposition"},
    {phrase::none, "none"},
    {phrase::verdict_lossless, "{verdict} (lossless)"},
    {phrase::verdict_lossy, "{verdict} (not lossless)"},
    {phrase::verdict_meaning_lossless, "lossless: some row of the final tableau is all distinguished"},
    {phrase::verdict_meaning_lossy, "not lossless: no row of the final tableau is all distinguished"},
    {phrase::attribute_list_names, "attribute list: {names}"},
    {phrase::extra_names_line, "in no sub-schema, chased but not judged: {names}"},
    {phrase::cited_dependency, "{number} {dependency} (line {line})"},
    {phrase::warning_line, "line {line}: {warning}"},
    {phrase::tableau_row, "row"},
    {phrase::its_left_side, "its left side"},
    {phrase::rows_listed, "rows {rows}"},
    {phrase::rows_cut, "rows {rows}, ... ({count} rows)"},
    {phrase::chase_step,
     "{dependency}: {rows} agree on {left}, so in column {column} every {from} becomes {to}"},
    {phrase::pass_steps, "Pass {pass}:"},
    {phrase::pass_changes_nothing, "Pass {pass} changes nothing, so the tableau is final."},
    {phrase::no_row_all_a, "No row is {a} in every attribute."},
    {phrase::row_all_a, "Row {rows} is {a} in every attribute."},
    {phrase::rows_all_a, "Rows {rows} are {a} in every attribute."},
    {phrase::no_subschemas_no_row, "There are no sub-schemas, so no row can hold only {a}."},
    {phrase::counterexample_summary,
     "Read the final tableau as a relation r, one tuple per row and one value per symbol. r satisfies every "
     "dependency, and its projection onto each sub-schema holds the tuple that is {a} throughout, taken from "
     "the sub-schema's own row; so the join of the projections holds the tuple that is {a} in every "
     "attribute. No tuple of r is {a} in every attribute, so the join of the projections is more than r: the "
     "decomposition loses information."},
    {phrase::relation_r, "Read the final tableau as a relation r: each row is a tuple, each symbol a value."},
    {phrase::projections_listed, "The projections of r onto the sub-schemas:"},
    {phrase::projection, "onto {number} {schema}: {tuples}"},
    {phrase::projection_sizes_one,
     "Its projections onto the {count} sub-schema hold {sizes} tuples, in order."},
    {phrase::projection_sizes_many,
     "Its projections onto the {count} sub-schemas hold {sizes} tuples, in order."},
    {phrase::join_from_rows, "Their join holds the tuple {tuple} over {attributes}: {parts}."},
    {phrase::join_part, "its {columns} from row {row}"},
    {phrase::join_from_own_rows,
     "Their join holds the tuple {tuple} over {attributes}: each sub-schema's part from its own row."},
    {phrase::join_more_than_r,
     "No row of r is {a} in every attribute, so r lacks that tuple: the join of the projections is more than "
     "r, and the decomposition loses information."},
    {phrase::satisfies_checked_one,
     "r satisfies every dependency: checked for each of the {count} dependency."},
    {phrase::satisfies_checked_many,
     "r satisfies every dependency: checked for each of the {count} dependencies."},
    {phrase::satisfies_every, "r satisfies every dependency:"},
    {phrase::satisfied_none, "{dependency}: no two rows agree on {left}"},
    {phrase::satisfied_group, "{dependency}: {rows} agree on {left}, and on {right} too"},
    {phrase::satisfied_groups, "{dependency}: {rows} each agree on {left}, and on {right} too"},
    {phrase::nothing_to_preserve, "There are no dependencies, so there is nothing to preserve."},
    {phrase::preserved,
     "The dependencies are preserved: the dependencies that hold within the sub-schemas imply every "
     "dependency line."},
    {phrase::not_preserved,
     "The dependencies are not preserved: the dependencies that hold within the sub-schemas do not imply "
     "{dependencies}."},
    {phrase::empty_key, "The attribute list is empty, so the empty set is its only key."},
    {phrase::minimal_key,
     "A minimal key: {key}. Its closure under the dependencies holds every attribute, and none of its names "
     "can be left out."},
    {phrase::key_makes_lossless, "Adding {key} as one more sub-schema makes the decomposition lossless."},
    {phrase::key_does_not_help,
     "Adding {key} as one more sub-schema does not make the decomposition lossless: a key is sure to do so "
     "only when the dependencies are preserved, and here they are not."},
    {phrase::repairs_checked,
     "Each was checked: the decomposition with its sub-schemas added chased again, and the preservation test "
     "run again."},
    {phrase::repair_preserve,
     "Preserve: add {schemas}, a sub-schema for each dependency that is not preserved and a key if still "
     "needed: {outcome}."},
    {phrase::repair_key, "Key: add the key {schemas}: {outcome}."},
    {phrase::repair_minimal, "Minimal: add {schemas}, from which no name can be left out: {outcome}."},
    {phrase::outcome_lossless_preserved, "lossless, and the dependencies are preserved"},
    {phrase::outcome_lossless_not_preserved, "lossless, and the dependencies are not preserved"},
    {phrase::outcome_lossy_preserved, "still not lossless, and the dependencies are preserved"},
    {phrase::outcome_lossy_not_preserved, "still not lossless, and the dependencies are not preserved"},
    {phrase::key_in_subschema,
     "Key: sub-schema {number} {schema} holds a key already, yet the decomposition is lossy: a sub-schema "
     "holding a key makes it lossless only when the dependencies are preserved, and here they are not."},
    {phrase::minimal_skipped,
     "Minimal: not worked out for an exercise this large (it chases once per attribute)."},
    {phrase::claim_right, "line {line}, {claim}: right ({why})"},
    {phrase::claim_wrong, "line {line}, {claim}: wrong ({why})"},
    {phrase::claim_unjudged, "line {line}, {claim}: not judged ({why})"},
    {phrase::no_claim_read, "no claim could be read; see the warnings"},
    {phrase::claims_right,
     "{right} of {total} claims right. Each is judged on its own meaning: a cover, a key list or a design "
     "that differs from the tool's can be just as right."},
    {phrase::extra_names_note,
     "They take part in every closure below, but are in no key, schema or design: the relation is the "
     "attribute list, and what holds on it is the closure's projection onto it."},
    {phrase::names_order,
     "Names are listed in the attribute list's order (the columns' order), here and below."},
    {phrase::no_name, "no name"},
    {phrase::closure_step, "{dependency} adds {names}"},
    {phrase::nothing_added, "nothing added"},
    {phrase::closure_complete, "({of})+ = {{{closure}}} ({steps})"},
    {phrase::closure_part, "({of})+ holds {{{closure}}} ({steps})"},
    {phrase::without_name, "without {name} it lacks {names}"},
    {phrase::key_proof, "{closure}, every attribute"},
    {phrase::key_proof_minimal, "{closure}, every attribute; minimal: {without}"},
    {phrase::keys_limit,
     "At least {count} keys; listing stopped at {count}. The prime and non-prime names, and the 3NF and 2NF "
     "tests of the attribute list, may be incomplete as a result, and say so where they are."},
    {phrase::keys_listing_stopped, "{keys} (listing stopped at {count})"},
    {phrase::in_every_key, "in every key (on no right side of the cover): {names}"},
    {phrase::in_no_key, "in no key (on a right side, on no left side): {names}"},
    {phrase::prime, "prime: {names}"},
    {phrase::nonprime, "non-prime: {names}"},
    {phrase::nonprime_incomplete, "non-prime: {names} (only those proven in no key)"},
    {phrase::cover_split, "Split {number} {dependency} into {parts}"},
    {phrase::cover_trivial, "Drop {dependency} from {number}: trivial, its right side is in its left side"},
    {phrase::cover_extraneous,
     "In {dependency}, {name} is extraneous, since ({of})+ already holds {right} ({steps}); it becomes "
     "{result}"},
    {phrase::cover_redundant_copy,
     "{dependency} is redundant: it is given again, in {number}, and that copy still gives {right} without "
     "it"},
    {phrase::cover_redundant, "{dependency} is redundant: without it, ({of})+ still holds {right} ({steps})"},
    {phrase::cover_merged, "Merge {parts} into {result}"},
    {phrase::cover_kept, "every dependency is kept as it is"},
    {phrase::cover_steps, "Steps:"},
    {phrase::cover_result, "Result:"},
    {phrase::cover_not_unique,
     "A cover is not unique: another canonical cover, found in another order, can be just as right."},
    {phrase::the_attribute_list, "the attribute list"},
    {phrase::analysis_title, "{schema} ({names}): {form}"},
    {phrase::analysis_title_proven,
     "{schema} ({names}): {form} (a limit stopped the listing, but the violation below proves the form)"},
    {phrase::analysis_title_at_least,
     "{schema} ({names}): {form} at least; a limit stopped the work, so this is the best form proven"},
    {phrase::analysis_dependencies, "dependencies: {dependencies}"},
    {phrase::analysis_keys, "keys: {keys}"},
    {phrase::violation, "not {form}: {dependency}, since {reason}"},
    {phrase::not_superkey, "{left} is not a superkey of {schema}"},
    {phrase::not_superkey_not_prime, "{left} is not a superkey of {schema}, and {right} is not prime"},
    {phrase::partial_dependency, "{right} is not prime and depends on {left}, part of the key {key}"},
    {phrase::third_nf_with_key,
     "From the canonical cover: one schema per left side with its right side, and a key as a schema of its "
     "own, since no schema holds one."},
    {phrase::third_nf_key_held,
     "From the canonical cover: one schema per left side with its right side; a schema holds a key already."},
    {phrase::schema_dropped, "{schema} is dropped: another schema holds it."},
    {phrase::bcnf_method,
     "Each split takes the first dependency of the cover, in its order, whose left side X is not a superkey "
     "of the schema R (failing that, the first the projection onto R gives) and splits R into X+ and R - (X+ "
     "- X)."},
    {phrase::bcnf_split, "{schema} on {dependency}: {left} and {right}"},
    {phrase::bcnf_no_split, "no split: the attribute list is in BCNF"},
    {phrase::bcnf_limit,
     "A limit stopped the search for violations, so some schemas are not proven in BCNF."},
    {phrase::design_input_file, "As an input file for lossless:"},
    {phrase::design_not_written,
     "Not checked: a name cannot be written in the input format (it is empty, or holds a comma, a hyphen, a "
     "greater-than sign or a line end), so this design is not offered as a file."},
    {phrase::design_checked, "Checked: {found}."},
    {phrase::design_lossless, "lossless (the chase on the file below)"},
    {phrase::design_lossy, "NOT lossless (the chase on the file below)"},
    {phrase::design_preserves, "preserves every dependency it starts from"},
    {phrase::design_lost, "does not preserve {lost}"},
    {phrase::design_must_preserve_lost, "NOT preserving: {lost}"},
    {phrase::design_all_in_form, "every schema in {form}"},
    {phrase::design_not_in_form, "{failing} of {total} schemas not proven in {form}"},
    {phrase::design_not_in_form_limit,
     "{failing} of {total} schemas not proven in {form} (a limit stopped the test)"},
    {phrase::more_items, "and {count} more, which lossless-explain lists in full"},
};

// Whether rows hold exactly one row per phrase, in the enum's order; each
// language's table asserts it, so a phrase without a row fails to build.
template <size_t n>
constexpr bool one_row_per_phrase(const phrase_row (&rows)[n]) {
  if (n != phrase_count) return false;
  for (size_t i = 0; i < n; ++i)
    if (rows[i].id != static_cast<phrase>(i)) return false;
  return true;
}
static_assert(one_row_per_phrase(english_phrases));

// The phrase's pattern in the catalog, its blanks filled by name. Throws
// std::logic_error when the pattern names a blank not given (see fill).
inline std::string say(phrase id, std::initializer_list<blank> blanks = {},
                       phrase_catalog catalog = english_phrases) {
  return fill(catalog[static_cast<size_t>(id)].pattern, blanks);
}

}  // namespace lossless
