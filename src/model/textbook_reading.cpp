#include "textbook_reading.h"

#include <algorithm>
#include <array>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "answer_words.h"
#include "message_name.h"
#include "reader.h"
#include "reading_phrases.h"
#include "textbook_letters.h"
#include "textbook_sets.h"
#include "textbook_tokens.h"

namespace lossless::textbook {

namespace {

void append_joined(std::string& text, std::span<const std::string_view> names) {
  for (size_t k = 0; k < names.size(); ++k) {
    if (k > 0) text += ',';
    text += names[k];
  }
}

std::string joined(std::span<const std::string_view> names) {
  std::string text;
  append_joined(text, names);
  return text;
}

// The first schema names the whole relation when it has a name and parts
// follow that are named after it (R1, R2 after R), or stand in a set of
// schemas, or in a later paragraph.
bool names_whole_relation(const std::vector<schema>& schemas) {
  if (schemas.size() < 2 || schemas[0].name.empty() || schemas[0].in_set) return false;
  const schema& whole = schemas[0];
  auto all_parts = [&](auto is_part) { return std::all_of(schemas.begin() + 1, schemas.end(), is_part); };
  return all_parts([&](const schema& s) {
           return s.name.size() > whole.name.size() && s.name.starts_with(whole.name);
         }) ||
         all_parts([](const schema& s) { return s.in_set; }) ||
         all_parts([&](const schema& s) { return s.paragraph > whole.paragraph; });
}

class textbook_reader {
 public:
  explicit textbook_reader(std::string_view bytes) : bytes_(bytes) {}

  textbook_reading read(matrix* into) {
    read_lines();
    if (!schemas_.empty() || !dependencies_.empty())
      assemble(into);
    else if (reading_.clean())
      warn(1, say(reading_phrase::no_subschema));
    std::stable_sort(reading_.warnings.begin(), reading_.warnings.end(),
                     [](const warning& a, const warning& b) { return a.line < b.line; });
    return std::move(reading_);
  }

 private:
  void warn(int64_t line, std::string text) { reading_.warnings.push_back({line, std::move(text)}); }

  void read_lines() {
    std::string_view rest = bytes_;
    int64_t line_number = 0;
    std::vector<token> tokens;
    line_index lines;
    int depth = 0;
    while (!rest.empty()) {
      const size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      ++line_number;
      if (depth == 0) {
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
          ++paragraph_;
          after_dependencies_ = !dependencies_.empty();
          continue;
        }
        if ((!schemas_.empty() || !dependencies_.empty()) && is_answer_line(line)) {
          reading_.rest_line = line_number;
          return;
        }
        tokens.clear();
        lines.start(line_number, line);
      } else {
        // The line feed that ended the line before, which a set carries
        // over.
        tokens.push_back({std::string_view(line.data() - 1, 1), kind::line_break, false});
        lines.add(line);
      }
      const size_t first_new = depth == 0 ? 0 : tokens.size() - 1;
      tokenize(line, tokens);
      // What came before was looked at with the lines before: a set over
      // many lines is looked at once.
      const tokens_view added = tokens_view(tokens).subspan(first_new);
      if (!reading_.textbook_signs) reading_.textbook_signs = has_textbook_sign(added);
      for (const token& t : added) depth = std::max(0, depth + (t.k == kind::open) - (t.k == kind::close));
      if (depth > 0) continue;
      if (!read_logical_line(tokens, lines)) {
        reading_.rest_line = lines.first();
        return;
      }
    }
    if (depth > 0) warn(lines.first(), say(reading_phrase::brace_not_closed));
    reading_.rest_line = line_number + 1;
  }

  // Answers false where the exercise has ended and this line is the rest's
  // first.
  bool read_logical_line(tokens_view t, const line_index& lines) {
    std::string_view label;
    size_t words = 0;
    while (words < t.size() && t[words].k == kind::name) ++words;
    if (words > 0 && words < t.size() && t[words].k == kind::mark) {
      if (words == 1) label = t[0].text;
      t = t.subspan(words + 1);
      if (trim_separators(t).empty()) return true;  // a heading
    }
    const bool has_arrow = std::any_of(
        t.begin(), t.end(), [](const token& x) { return x.k == kind::arrow || x.k == kind::multivalued; });
    const bool has_set = std::any_of(t.begin(), t.end(), [](const token& x) { return x.k == kind::open; });
    // After the dependencies and an empty line, more dependencies and
    // relation headers continue the exercise: anything else is the rest,
    // as in the format.
    if (after_dependencies_ && !has_arrow && !has_set) return false;
    set_reader sets(lines, names_);
    const size_t schemas_before = schemas_.size();
    problem p;
    if (has_arrow && after_dependencies_) {
      // A note such as "B -> C holds" is the rest; more dependencies name
      // only names of the sub-schemas.
      std::vector<dependency> more;
      if (!sets.read_dependencies(t, more).empty() ||
          !std::all_of(more.begin(), more.end(),
                       [&](const dependency& d) { return known(d.left) && known(d.right); }))
        return false;
      dependencies_.insert(dependencies_.end(), more.begin(), more.end());
      return true;
    } else if (has_arrow) {
      p = sets.read_dependencies(t, dependencies_);
    } else if (!dependencies_.empty() && !after_dependencies_ && !has_set) {
      p = say(reading_phrase::names_after_dependencies, {{"text", text_of(t)}});
    } else if (!schemas_.empty() && !has_set && paragraph_ > schemas_.front().paragraph) {
      // The input format's own sections: in the paragraph after the
      // sub-schemas, a line with no arrow is a dependency mistyped more
      // often than a sub-schema.
      p = say(reading_phrase::names_after_subschemas, {{"text", text_of(t)}});
    } else {
      p = sets.read_schemas(t, label, paragraph_, false, schemas_);
    }
    if (!p.empty()) {
      // A line's sets are read all or none; its dependencies up to the
      // problem stay.
      schemas_.resize(schemas_before);
      if (after_dependencies_) return false;
      warn(lines.first(), std::move(p));
      return true;
    }
    return true;
  }

  // Whether a sub-schema read so far holds each name, or each of its
  // letters (AB beside R(A,B)).
  bool known(name_range r) {
    if (known_schemas_ != schemas_.size()) {
      for (; known_schemas_ < schemas_.size(); ++known_schemas_)
        for (std::string_view name : names_[schemas_[known_schemas_].names]) {
          known_names_.insert(name);
          for_each_letter(name, [&](std::string_view l) { known_names_.insert(l); });
        }
    }
    const std::span<const std::string_view> names = names_[r];
    return std::all_of(names.begin(), names.end(), [&](std::string_view name) {
      if (known_names_.contains(name)) return true;
      bool held = true;
      return for_each_letter(name, [&](std::string_view l) { held = held && known_names_.contains(l); }) >
                 0 &&
             held;
    });
  }

  void assemble(matrix* into) {
    if (schemas_.empty()) {
      warn(dependencies_.front().line, say(reading_phrase::no_subschema));
      return;
    }
    join_known_names();
    if (written_in_letters(schemas_, dependencies_, names_)) {
      for (schema& s : schemas_) split_into_letters(names_, s.names);
      for (dependency& d : dependencies_) {
        split_into_letters(names_, d.left);
        split_into_letters(names_, d.right);
      }
    }
    size_t first_row = 0;
    if (names_whole_relation(schemas_)) {
      first_row = 1;
      check_parts();
    }
    std::string& text = reading_.input_text;
    for (size_t r = first_row; r < schemas_.size(); ++r) {
      append_joined(text, names_[schemas_[r].names]);
      text += '\n';
      reading_.row_names.emplace_back(schemas_[r].name);
      reading_.row_lines.push_back(schemas_[r].line);
    }
    text += '\n';
    for (const dependency& d : dependencies_) {
      for (name_range side : {d.left, d.right})
        for (std::string_view name : names_[side])
          if (const size_t at = name.find_first_of("->"); at != std::string_view::npos)
            warn(d.line, say(reading_phrase::arrow_in_name,
                             {{"name", shown_name(name)}, {"sign", name.substr(at, 1)}}));
      append_joined(text, names_[d.left]);
      text += "->";
      append_joined(text, names_[d.right]);
      text += '\n';
      reading_.dependency_lines.push_back(d.line);
    }
    if (!reading_.clean()) return;
    check_input_format(into);
  }

  void join_known_names() {
    std::unordered_set<std::string_view> known;
    for (const schema& s : schemas_)
      for (std::string_view name : names_[s.names])
        if (name.find(' ') != std::string_view::npos) known.insert(name);
    if (known.empty()) return;
    for (dependency& d : dependencies_) {
      if (d.left.count > 1 && known.contains(d.left_whole)) names_.make_whole(d.left, d.left_whole);
      if (d.right.count > 1 && known.contains(d.right_whole)) names_.make_whole(d.right, d.right_whole);
    }
  }

  // The whole relation declares the attributes: a part may hold no other
  // name, and the parts together hold all of them.
  void check_parts() {
    const schema& whole = schemas_[0];
    reading_.relation = whole.name;
    const std::string relation = std::string(whole.name) + "(" + joined(names_[whole.names]) + ")";
    std::unordered_map<std::string_view, bool> held;
    for (std::string_view name : names_[whole.names]) held.emplace(name, false);
    for (size_t r = 1; r < schemas_.size(); ++r)
      for (std::string_view name : names_[schemas_[r].names]) {
        auto it = held.find(name);
        if (it != held.end()) {
          it->second = true;
          continue;
        }
        const std::string part = schemas_[r].name.empty() ? "(" + joined(names_[schemas_[r].names]) + ")"
                                                          : std::string(schemas_[r].name);
        warn(schemas_[r].line,
             say(reading_phrase::part_outside_relation, {{"part", shown_name(part)},
                                                         {"name", shown_name(name)},
                                                         {"relation", shown_name(relation)}}));
      }
    for (std::string_view name : names_[whole.names])
      if (!held.at(name))
        warn(whole.line, say(reading_phrase::attribute_in_no_part,
                             {{"name", shown_name(name)}, {"relation", shown_name(relation)}}));
    if (reading_.clean())
      reading_.notes.push_back(
          say(reading_phrase::whole_relation,
              {{"relation", shown_name(relation)}, {"parts", std::to_string(schemas_.size() - 1)}}));
  }

  // What the input format makes of input_text must be what was read: its
  // own warnings (a name in no sub-schema, names that look run together)
  // are this reading's, on the lines they came from.
  void check_input_format(matrix* into) {
    matrix local;
    matrix& m = into ? *into : local;
    const std::vector<warning> exact = read_decomposition(reading_.input_text, m);
    const int64_t rows = static_cast<int64_t>(reading_.row_lines.size());
    for (const warning& w : exact) {
      const int64_t l = w.line;
      const int64_t line =
          l <= rows       ? reading_.row_lines[static_cast<size_t>(l - 1)]
          : l == rows + 1 ? reading_.row_lines.back()
                          : reading_.dependency_lines[static_cast<size_t>(std::min(
                                l - rows - 2, static_cast<int64_t>(reading_.dependency_lines.size()) - 1))];
      warn(line, say(reading_phrase::as_input_format_reads_it, {{"warning", w.text}}));
    }
  }

  std::string_view bytes_;
  textbook_reading reading_;
  name_store names_;
  std::vector<schema> schemas_;
  std::vector<dependency> dependencies_;
  int32_t paragraph_ = 0;
  bool after_dependencies_ = false;
  std::unordered_set<std::string_view> known_names_;
  size_t known_schemas_ = 0;
};

}  // namespace

}  // namespace lossless::textbook

namespace lossless {

textbook_reading read_textbook(std::string_view bytes, matrix* into) {
  return textbook::textbook_reader(bytes).read(into);
}

}  // namespace lossless
