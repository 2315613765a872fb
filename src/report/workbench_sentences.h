// The workbench's sentences, shared by every format so that they read the
// same in text, Markdown, LaTeX and JSON: names as `show` gives them,
// `arrow` between a dependency's sides.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sentences.h"
#include "text_join.h"

namespace lossless {

std::string set_names(const explanation& e, const column_set& columns, const show_name& show);
std::string column_dependency_text(const explanation& e, const column_dependency& d, const show_name& show,
                                   std::string_view arrow);
// "(A)+ = {A, B, C} (A -> B adds B, then B -> C adds C)"; a proof's part
// of a closure "holds" its names instead.
std::string closure_text(const explanation& e, const traced_closure& c, const show_name& show,
                         std::string_view arrow);
// "A -> B adds B, then B -> C adds C", or "nothing added".
std::string closure_steps_text(const explanation& e, const traced_closure& c, const show_name& show,
                               std::string_view arrow);
// Why v violates its form, in the textbook's words; schema as the reader
// knows it ("R2", "the attribute list").
// A violation not among the dependencies shown says that it follows from
// them.
std::string violation_reason(const explanation& e, const form_violation& v, std::string_view schema,
                             const show_name& show, std::string_view arrow);
// Whether sub-schema r holds every attribute: it is the whole relation,
// analysed once, as the whole relation.
bool row_is_whole(const explanation& e, size_t r);
// The whole relation's label in the normal forms: relation_label, with
// the sub-schemas equal to it (R = R1).
std::string whole_relation_label(const explanation& e);
// What each key's proof shows: "(A, D)+ = {...}: ...; without A it lacks A, without D it lacks D".
std::string key_proof_text(const explanation& e, const column_set& key, const key_proof& proof,
                           const show_name& show, std::string_view arrow);
// The note on keys a limit left unlisted, or "".
std::string keys_limit_text(const key_list& keys);
// One cover step as a sentence.
std::string cover_step_text(const explanation& e, const cover_step& step, const show_name& show,
                            std::string_view arrow);
// What the checks of a design found.
std::string design_check_text(const explanation& e, const checked_design& d, const char* form,
                              bool must_preserve, const show_name& show, std::string_view arrow);

}  // namespace lossless
