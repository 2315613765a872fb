// The JSON form. Every key, string and number is written by nlohmann/json;
// the large arrays (tableaux, steps) element by element, so that a million
// steps never stand in memory as JSON objects at once.
#include <nlohmann/json.hpp>
#include <sstream>

#include "explain.h"
#include "utf8_names.h"

namespace {

using json = nlohmann::ordered_json;

json names_json(const name_list& names) {
  json list = json::array();
  for (const std::string& name : names) list.push_back(utf8_name(name));
  return list;
}

// An object written member by member, in the order given, straight into
// one stream: the library writes every key and value, and no element of
// the large arrays is kept once written.
class object_writer {
 public:
  void member(std::string_view key, const json& value) {
    begin(key);
    out_ << value;
  }
  // A member whose value is an array of count elements; write(i, j) sets j
  // to element i. The same json value is reused for every element, so
  // that a million steps cost no million allocations.
  template <typename Write>
  void array_member(std::string_view key, size_t count, json element, Write write) {
    begin(key);
    out_ << '[';
    for (size_t i = 0; i < count; ++i) {
      if (i) out_ << ',';
      write(i, element);
      out_ << element;
    }
    out_ << ']';
  }
  std::string finish() {
    if (empty_) return "{}";
    out_ << '}';
    return std::move(out_).str();
  }

 private:
  void begin(std::string_view key) {
    out_ << (empty_ ? '{' : ',') << json(std::string(key)) << ':';
    empty_ = false;
  }
  std::ostringstream out_;
  bool empty_ = true;
};

// Writes row r of a row-major tableau into row, an array of the row's
// width.
void set_row(const explanation& e, const std::vector<int32_t>& tableau, size_t r, json& row) {
  const size_t width = e.columns.size();
  for (size_t c = 0; c < width; ++c) row[c] = tableau[r * width + c];
}

}  // namespace

std::string explanation_json(const explanation& e) {
  const show_name show = [](std::string_view name) { return utf8_name(name); };
  object_writer out;
  out.member("verdict", e.lossless ? "lossless" : "lossy");
  out.member("verdict_word", verdict_word(e));
  out.member("columns", names_json(e.columns));
  out.member("attributes", e.attributes);
  out.array_member("rows", e.rows.size(), json(), [&](size_t r, json& j) { j = names_json(e.rows[r]); });
  out.array_member("dependencies", e.dependencies.size(), json(), [&](size_t d, json& j) {
    j = json{{"line", e.dependencies[d].line},
             {"left", names_json(e.dependencies[d].left)},
             {"right", names_json(e.dependencies[d].right)}};
  });
  out.array_member("warnings", e.warnings.size(), json(), [&](size_t w, json& j) {
    j = json{{"line", e.warnings[w].line}, {"text", utf8_name(e.warnings[w].text)}};
  });
  const json row(std::vector<int32_t>(e.columns.size(), 0));
  out.array_member("initial", e.rows.size(), row, [&](size_t r, json& j) { set_row(e, e.initial, r, j); });
  out.member("passes", e.chase.passes);
  const json step{{"pass", 0}, {"dependency", 0}, {"rows", {0, 0}}, {"column", 0}, {"from", 0}, {"to", 0}};
  out.array_member("steps", e.chase.steps.size(), step, [&](size_t s, json& j) {
    const chase_step& taken = e.chase.steps[s];
    j["pass"] = taken.pass;
    j["dependency"] = taken.dependency;
    j["rows"][0] = taken.row_i;
    j["rows"][1] = taken.row_j;
    j["column"] = taken.change.column;
    j["from"] = taken.change.from;
    j["to"] = taken.change.to;
  });
  out.array_member("final", e.rows.size(), row,
                   [&](size_t r, json& j) { set_row(e, e.final_tableau, r, j); });
  out.member("lossless_rows", json(e.lossless_rows));
  out.member("counterexample_text", counterexample_text(e, "a"));
  out.member("preserved", e.not_preserved.empty());
  out.member("not_preserved", json(e.not_preserved));
  out.member("preservation_text", preservation_text(e, show, "->"));
  name_list key;
  for (int32_t c : e.key) key.push_back(e.columns[c]);
  out.member("key", names_json(key));
  out.member("key_makes_lossless", e.key_makes_lossless);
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
