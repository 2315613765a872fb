#include "answered.h"

#include "answer_lines.h"
#include "closure.h"
#include "utf8_names.h"

namespace lossless {

namespace {

bool preserved(const design_input& exercise) {
  const dependency_closure f = closure_of(static_cast<int32_t>(exercise.names.size()), exercise.dependencies);
  return not_preserved(f, exercise.rows).empty();
}

}  // namespace

int64_t answered::right() const {
  int64_t n = 0;
  for (const judged_claim& c : answer) n += c.right.value_or(false);
  return n;
}

answered explain_and_judge(std::string_view input, const explain_sections& sections) {
  answered x;
  explain_result result = explain(input, sections);
  x.value = std::move(result.value);
  x.error = std::move(result.error);
  if (!x.error.empty()) return x;
  answer_section answer = read_answer(input);
  explanation& e = x.value;
  e.warnings.insert(e.warnings.end(), answer.warnings.begin(), answer.warnings.end());
  x.answer_lines = static_cast<int32_t>(answer.claims.size() + answer.warnings.size());
  if (!answer.claims.empty())
    x.answer = judge_answer(answer.claims, e.exercise, {e.lossless, preserved(e.exercise)});
  return x;
}

void write_answer(json_writer& w, const answered& x) {
  const show_name show = [](std::string_view n) { return person_name(n, utf8_name); };
  w.open_array();
  for (const judged_claim& c : x.answer) {
    w.open_object().key("line").number(c.line);
    w.key("claim").string(utf8_name(c.text));
    w.key("word").string(answer_word_name(c.word));
    w.key("right");
    if (c.right)
      w.boolean(*c.right);
    else
      w.null();
    w.key("why").string(c.why(show, " -> "));
    w.close_object();
  }
  w.close_array();
}

}  // namespace lossless
