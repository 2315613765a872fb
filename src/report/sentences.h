// The sentences of the join and preservation sections, shared by every
// format. A claim is made only when explain() has checked it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "explain.h"

namespace lossless {

// The sentences every format shows; names as `show` gives them, `arrow`
// between a dependency's sides, `a` for the distinguished symbol. The
// counterexample is empty for a lossless decomposition.
using show_name = std::function<std::string(std::string_view)>;
// "veszteségmentes" or "nem veszteségmentes", UTF-8: the verdict
// lossless(1) writes into its output file, the same in every language, so
// no phrase of the catalog.
std::string verdict_word(const explanation& e);
std::string counterexample_text(const explanation& e, std::string_view a);
std::string preservation_text(const explanation& e, const show_name& show, std::string_view arrow);
std::string key_text(const explanation& e, const show_name& show);
// Names joined by a comma and a blank, and a dependency as LEFT, arrow,
// RIGHT; dependencies are cited by their number in input order, "(1)".
std::string names_text(const name_list& names, const show_name& show);
std::string dependency_number(int32_t dependency);
std::string dependency_text(const explained_dependency& d, const show_name& show, std::string_view arrow);
// "(1) A->B (line 4)": dependency number `number` as the lists cite it.
std::string cited_dependency_text(const explained_dependency& d, int32_t number, const show_name& show,
                                  std::string_view arrow);

}  // namespace lossless
