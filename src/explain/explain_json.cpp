// The JSON form. Keys, strings and the small values are written by
// nlohmann/json; the large arrays (tableaux, steps) hold only integers and
// fixed keys, so they are written straight into the output, element by
// element: a million steps never stand in memory as JSON objects, and the
// output is the same bytes the library's compact form would give.
#include <charconv>
#include <nlohmann/json.hpp>

#include "explain.h"
#include "utf8_names.h"
#include "workbench_json.h"

namespace {

using json = nlohmann::ordered_json;

json names_json(const name_list& names) {
  json list = json::array();
  for (const std::string& name : names) list.push_back(utf8_name(name));
  return list;
}

// An object written member by member, in the order given, into one string.
class object_writer {
 public:
  void member(std::string_view key, const json& value) {
    begin(key);
    out_ += value.dump();
  }
  // A member whose value is an array of count elements; write(i, out)
  // appends element i, as JSON, to out.
  template <typename Write>
  void array_member(std::string_view key, size_t count, Write write) {
    begin(key);
    out_ += '[';
    for (size_t i = 0; i < count; ++i) {
      if (i) out_ += ',';
      write(i, out_);
    }
    out_ += ']';
  }
  std::string finish() {
    if (empty_) return "{}";
    out_ += '}';
    return std::move(out_);
  }

 private:
  void begin(std::string_view key) {
    out_ += empty_ ? '{' : ',';
    out_ += json(std::string(key)).dump();
    out_ += ':';
    empty_ = false;
  }
  std::string out_;
  bool empty_ = true;
};

void append_int(std::string& out, int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// Appends row r of a row-major tableau as an array of its symbols.
void append_row(const explanation& e, const std::vector<int32_t>& tableau, size_t r, std::string& out) {
  const size_t width = e.columns.size();
  out += '[';
  for (size_t c = 0; c < width; ++c) {
    if (c) out += ',';
    append_int(out, tableau[r * width + c]);
  }
  out += ']';
}

void append_step(const chase_step& step, std::string& out) {
  out += "{\"pass\":";
  append_int(out, step.pass);
  out += ",\"dependency\":";
  append_int(out, step.dependency);
  out += ",\"rows\":[";
  append_int(out, step.row_i);
  out += ',';
  append_int(out, step.row_j);
  out += "],\"group\":";
  if (step.group == no_group)
    out += "null";
  else
    append_int(out, step.group);
  out += ",\"column\":";
  append_int(out, step.change.column);
  out += ",\"from\":";
  append_int(out, step.change.from);
  out += ",\"to\":";
  append_int(out, step.change.to);
  out += '}';
}

json columns_names_json(const explanation& e, const std::vector<int32_t>& columns) {
  json list = json::array();
  for (int32_t c : columns) list.push_back(utf8_name(e.columns[c]));
  return list;
}

json counterexample_json(const explanation& e) {
  if (e.lossless || !e.cx.checked) return nullptr;
  const counterexample& x = e.cx;
  json relation = json::array();
  for (size_t r = 0; r < e.rows.size(); ++r)
    relation.push_back(std::vector<int32_t>(e.final_tableau.begin() + r * e.columns.size(),
                                            e.final_tableau.begin() + (r + 1) * e.columns.size()));
  json object{{"relation", relation}};
  if (x.listed)
    object["projections"] = x.projections;
  else
    object["projection_sizes"] = x.sizes_counted ? json(x.projection_sizes) : json(nullptr);
  object["missing"] = x.missing;
  object["from_rows"] = x.from_rows;
  return object;
}

const char* kind_name(repair_kind kind) {
  switch (kind) {
    case repair_kind::preserve:
      return "preserve";
    case repair_kind::key:
      return "key";
    case repair_kind::minimal:
      return "minimal";
  }
  return "";
}

json repairs_json(const explanation& e) {
  if (e.lossless) return nullptr;
  json list = json::array();
  for (const repair& r : e.repairs.repairs) {
    json add = json::array();
    for (const std::vector<int32_t>& schema : r.add) add.push_back(columns_names_json(e, schema));
    list.push_back(
        {{"kind", kind_name(r.kind)}, {"add", add}, {"lossless", r.lossless}, {"preserved", r.preserved}});
  }
  return list;
}

}  // namespace

std::string explanation_json(const explanation& e) { return explanation_json(e, std::nullopt); }

std::string explanation_json(const explanation& e, std::optional<std::string_view> file) {
  const show_name show = [](std::string_view name) { return person_name(name, utf8_name); };
  object_writer out;
  if (file) out.member("file", utf8_name(*file));
  out.member("verdict", e.lossless ? "lossless" : "lossy");
  out.member("verdict_word", verdict_word(e));
  out.member("columns", names_json(e.columns));
  out.member("attributes", e.attributes);
  out.array_member("rows", e.rows.size(),
                   [&](size_t r, std::string& j) { j += names_json(e.rows[r]).dump(); });
  out.array_member("dependencies", e.dependencies.size(), [&](size_t d, std::string& j) {
    j += json{{"line", e.dependencies[d].line},
              {"left", names_json(e.dependencies[d].left)},
              {"right", names_json(e.dependencies[d].right)}}
             .dump();
  });
  out.array_member("warnings", e.warnings.size(), [&](size_t w, std::string& j) {
    j += json{{"line", e.warnings[w].line}, {"text", utf8_name(e.warnings[w].text)}}.dump();
  });
  if (e.sections.join) {
    out.array_member("initial", e.rows.size(),
                     [&](size_t r, std::string& j) { append_row(e, e.initial, r, j); });
    out.member("passes", e.chase.passes);
    // Once each, not in every step: a group of a thousand rows may serve a
    // thousand steps.
    out.array_member("groups", e.chase.groups.size(), [&](size_t g, std::string& j) {
      j += '[';
      for (size_t k = 0; k < e.chase.groups[g].size(); ++k) {
        if (k) j += ',';
        append_int(j, e.chase.groups[g][k]);
      }
      j += ']';
    });
    out.array_member("steps", e.chase.steps.size(),
                     [&](size_t s, std::string& j) { append_step(e.chase.steps[s], j); });
    out.array_member("final", e.rows.size(),
                     [&](size_t r, std::string& j) { append_row(e, e.final_tableau, r, j); });
    out.member("lossless_rows", json(e.lossless_rows));
    out.member("counterexample_text", counterexample_text(e, "a"));
    out.member("counterexample", counterexample_json(e));
  }
  if (e.sections.preservation) {
    out.member("preserved", e.not_preserved.empty());
    out.member("not_preserved", json(e.not_preserved));
    out.member("preservation_text", preservation_text(e, show, " -> "));
  }
  if (e.sections.join) {
    name_list key;
    for (int32_t c : e.key) key.push_back(e.columns[c]);
    out.member("key", names_json(key));
    out.member("key_makes_lossless", e.lossless ? json(nullptr) : json(e.key_makes_lossless));
    out.member("key_text", key_text(e, show));
    out.member("key_in_subschema", e.key_in_subschema < 0 ? json(nullptr) : json(e.key_in_subschema));
    out.member("repairs", repairs_json(e));
  }
  for (const auto& [key, value] : workbench_json_members(e)) out.member(key, value);
  return out.finish();
}

std::string explain_json(std::string_view input_bytes) {
  explain_result result = explain(input_bytes);
  if (!result.error.empty()) return error_json(result.error);
  return explanation_json(result.value);
}

std::string error_json(std::string_view message, std::optional<std::string_view> file) {
  object_writer out;
  if (file) out.member("file", utf8_name(*file));
  out.member("error", utf8_name(message));
  return out.finish();
}
