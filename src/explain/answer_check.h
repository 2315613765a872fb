// A student's answer judged claim by claim on its own meaning, never by
// comparison with the tool's answer: a key is a key when its closure holds
// every attribute and no proper subset's does, a cover is right when it is
// equivalent to the dependencies and minimal, a design when it holds every
// attribute, is lossless (chased), preserves (3NF) and has every schema in
// its form. Each fault is named with its witness.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer_lines.h"
#include "workbench.h"

using show_name = std::function<std::string(std::string_view)>;

struct judged_claim {
  int64_t line;
  std::string text;  // the line as written
  answer_word word;
  // nullopt when a limit left the claim unjudged (a key listing that
  // stopped, a normal form not proven): it is neither right nor wrong.
  std::optional<bool> right;
  // Why, in a sentence: names as `show` gives them, `arrow` between a
  // dependency's sides.
  std::function<std::string(const show_name& show, std::string_view arrow)> why;
};

// What the judge needs of the explanation: its verdict and the dependency
// lines the sub-schemas do not preserve.
struct answer_facts {
  bool lossless = false;
  bool preserved = false;
};

std::vector<judged_claim> judge_answer(const std::vector<answer_claim>& claims, const design_input& input,
                                       const answer_facts& facts);
