// The JSON form. Every value, string and number is made by nlohmann/json;
// only the largest arrays (tableaux, steps) are written element by element,
// so that a million steps never stand in memory as JSON objects at once.
#include <nlohmann/json.hpp>

#include "explain.h"
#include "utf8_names.h"

namespace {

using json = nlohmann::ordered_json;

json names_json(const name_list& names) {
  json list = json::array();
  for (const std::string& name : names) list.push_back(utf8_name(name));
  return list;
}

json indexes_json(const std::vector<int32_t>& indexes) { return json(indexes); }

// An object written member by member, in the order given.
class object_writer {
 public:
  void member(std::string_view key, const json& value) {
    begin(key);
    out_ += value.dump();
  }
  // A member whose value is an array of count elements, element(i) each.
  template <typename Element>
  void array_member(std::string_view key, size_t count, Element element) {
    begin(key);
    out_ += '[';
    for (size_t i = 0; i < count; ++i) {
      if (i) out_ += ',';
      out_ += element(i).dump();
    }
    out_ += ']';
  }
  std::string finish() { return out_.empty() ? "{}" : out_ + "}"; }

 private:
  void begin(std::string_view key) {
    out_ += out_.empty() ? '{' : ',';
    out_ += json(std::string(key)).dump();
    out_ += ':';
  }
  std::string out_;
};

json row_json(const explanation& e, const std::vector<int32_t>& tableau, size_t row) {
  const size_t width = e.columns.size();
  return json(std::vector<int32_t>(tableau.begin() + static_cast<std::ptrdiff_t>(row * width),
                                   tableau.begin() + static_cast<std::ptrdiff_t>((row + 1) * width)));
}

}  // namespace

std::string explanation_json(const explanation& e) {
  const show_name show = [](std::string_view name) { return utf8_name(name); };
  object_writer out;
  out.member("verdict", e.lossless ? "lossless" : "lossy");
  out.member("verdict_word", verdict_word(e));
  out.member("columns", names_json(e.columns));
  out.member("attributes", e.attributes);
  out.array_member("rows", e.rows.size(), [&](size_t r) { return names_json(e.rows[r]); });
  out.array_member("dependencies", e.dependencies.size(), [&](size_t d) {
    return json{{"line", e.dependencies[d].line},
                {"left", names_json(e.dependencies[d].left)},
                {"right", names_json(e.dependencies[d].right)}};
  });
  out.array_member("warnings", e.warnings.size(), [&](size_t w) {
    return json{{"line", e.warnings[w].line}, {"text", utf8_name(e.warnings[w].text)}};
  });
  out.array_member("initial", e.rows.size(), [&](size_t r) { return row_json(e, e.initial, r); });
  out.member("passes", e.chase.passes);
  out.array_member("steps", e.chase.steps.size(), [&](size_t s) {
    const chase_step& step = e.chase.steps[s];
    return json{{"pass", step.pass},
                {"dependency", step.dependency},
                {"rows", {step.row_i, step.row_j}},
                {"column", step.change.column},
                {"from", step.change.from},
                {"to", step.change.to}};
  });
  out.array_member("final", e.rows.size(), [&](size_t r) { return row_json(e, e.final_tableau, r); });
  out.member("lossless_rows", indexes_json(e.lossless_rows));
  out.member("counterexample_text", counterexample_text(e, "a"));
  out.member("preserved", e.not_preserved.empty());
  out.member("not_preserved", indexes_json(e.not_preserved));
  out.member("preservation_text", preservation_text(e, show, "->"));
  std::vector<std::string> key;
  for (int32_t c : e.key) key.push_back(e.columns[c]);
  out.member("key", names_json(key));
  out.member("key_text", key_text(e, show));
  return out.finish();
}

std::string explain_json(std::string_view input_bytes) {
  explain_result result = explain(input_bytes);
  if (!result.error.empty()) return error_json(result.error);
  return explanation_json(result.value);
}

std::string error_json(std::string_view message) {
  object_writer out;
  out.member("error", utf8_name(message));
  return out.finish();
}
