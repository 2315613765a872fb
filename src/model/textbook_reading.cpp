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
#include "textbook_tokens.h"

namespace lossless::textbook {

namespace {

std::string joined(const std::vector<std::string_view>& names, std::string_view between) {
  std::string text;
  for (size_t k = 0; k < names.size(); ++k) {
    if (k > 0) text += between;
    text += names[k];
  }
  return text;
}

struct schema {
  std::string_view name;
  std::vector<std::string_view> names;
  int64_t line;
  int32_t paragraph;
  bool in_set;  // one of a set of schemas, D = {R1(...), R2(...)}
};

struct dependency {
  std::vector<std::string_view> left, right;
  int64_t line;
  // Each side as one text, when its names stand on one line with blanks
  // alone between them: "first name -> age" names first name when a
  // sub-schema does.
  std::string_view left_whole, right_whole;
};

// A problem of one line, as a value: empty when the line was read.
using problem = std::string;

// Where commas or semicolons separate the names, a blank does not: "first
// name, last name" is two names. Elsewhere blanks separate: R(A B C). A
// line break is a token, so a name just before another stands on its line.
void add_name(std::vector<std::string_view>& names, const token& x, const token* before, bool separated) {
  if (separated && before && before->k == kind::name) {
    const char* begin = names.back().data();
    names.back() = std::string_view(begin, static_cast<size_t>(x.text.data() + x.text.size() - begin));
  } else {
    names.push_back(x.text);
  }
}

// The names of a dependency's side, or of a set (inner, within whole).
// A side may have braces of its own ({E,F} -> {G}); a set in a set is a
// fault.
problem read_names(tokens_view inner, tokens_view whole, bool side, std::vector<std::string_view>& names) {
  const bool separated = has_separator(inner);
  for (size_t i = 0; i < inner.size(); ++i) {
    const token& x = inner[i];
    if (x.k == kind::name)
      add_name(names, x, i > 0 ? &inner[i - 1] : nullptr, separated);
    else if ((x.k == kind::open || x.k == kind::close) && !side)
      return say(reading_phrase::set_in_set, {{"text", text_of(whole)}});
    else if (!is_separator(x.k) && x.k != kind::open && x.k != kind::close)
      return say(reading_phrase::not_read, {{"text", text_of(whole)}});
  }
  if (names.empty())
    return say(side ? reading_phrase::empty_side : reading_phrase::empty_set, {{"text", text_of(whole)}});
  return {};
}

problem names_of(tokens_view t, std::vector<std::string_view>& names) {
  return read_names(t, t, true, names);
}

int strength(kind k) {
  return k == kind::line_break ? 3 : k == kind::semicolon ? 2 : k == kind::comma ? 1 : 0;
}

// Where the right side of one dependency ends and the left side of the next
// begins, between two arrows: at the strongest separator (a line break, a
// ';', a ',', then a blank) outside braces, which must cut the text in two.
problem split_between(tokens_view t, tokens_view& right, tokens_view& left) {
  int strongest = -1;
  int depth = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (depth == 0 && i > 0 && t[i].blank_before) strongest = std::max(strongest, 0);
    if (depth == 0) strongest = std::max(strongest, is_separator(t[i].k) ? strength(t[i].k) : -1);
    depth += (t[i].k == kind::open) - (t[i].k == kind::close);
  }
  std::vector<tokens_view> pieces;
  size_t begin = 0;
  depth = 0;
  for (size_t i = 0; i <= t.size(); ++i) {
    const bool cut =
        i == t.size() || (depth == 0 && (strongest > 0 ? is_separator(t[i].k) && strength(t[i].k) == strongest
                                                       : i > begin && t[i].blank_before));
    if (cut) {
      tokens_view piece = trim_separators(t.subspan(begin, i - begin));
      if (!piece.empty()) pieces.push_back(piece);
      begin = strongest > 0 ? i + 1 : i;
    }
    if (i < t.size()) depth += (t[i].k == kind::open) - (t[i].k == kind::close);
  }
  if (pieces.size() != 2) return say(reading_phrase::dependencies_run_together, {{"text", text_of(t)}});
  right = pieces[0];
  left = pieces[1];
  return {};
}

problem read_dependencies(tokens_view t, const line_index& lines, std::vector<dependency>& out) {
  t = trim_separators(t);
  if (!t.empty() && t.front().k == kind::open && closing(t, 0) == t.size() - 1)
    t = trim_separators(t.subspan(1, t.size() - 2));
  std::vector<size_t> arrows;
  int depth = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].k == kind::multivalued) return say(reading_phrase::multivalued, {{"text", text_of(t)}});
    if (t[i].k == kind::arrow) {
      if (depth != 0) return say(reading_phrase::set_in_set, {{"text", text_of(t)}});
      arrows.push_back(i);
    }
    depth += (t[i].k == kind::open) - (t[i].k == kind::close);
  }
  tokens_view left = t.first(arrows[0]);
  for (size_t a = 0; a < arrows.size(); ++a) {
    const size_t end = a + 1 < arrows.size() ? arrows[a + 1] : t.size();
    tokens_view between = t.subspan(arrows[a] + 1, end - arrows[a] - 1), right = between, next_left;
    if (a + 1 < arrows.size())
      if (problem p = split_between(between, right, next_left); !p.empty()) return p;
    dependency d{{},
                 {},
                 lines.line_of(left.empty() ? t[arrows[a]] : left.front()),
                 whole_text(left),
                 whole_text(right)};
    if (problem p = names_of(left, d.left); !p.empty()) return p;
    if (problem p = names_of(right, d.right); !p.empty()) return p;
    out.push_back(std::move(d));
    left = next_left;
  }
  return {};
}

problem set_names(tokens_view inner, tokens_view whole, std::vector<std::string_view>& names) {
  return read_names(inner, whole, false, names);
}

// A run of capital letters, each with the digits and primes after it, none
// twice: what a name of an exercise written in letters is made of. Answers
// how many letters name has, and 0 for any other name (and for one of more
// than max_letters, which no book prints). No allocation: every name of a
// large input passes here.
constexpr size_t max_letters = 32;

template <typename Visit>
size_t for_each_letter(std::string_view name, Visit visit) {
  std::array<std::string_view, max_letters> found;
  size_t count = 0;
  for (size_t i = 0; i < name.size();) {
    if (name[i] < 'A' || name[i] > 'Z' || count == max_letters) return 0;
    size_t end = i + 1;
    while (end < name.size() && ((name[end] >= '0' && name[end] <= '9') || name[end] == '\'')) ++end;
    const std::string_view letter = name.substr(i, end - i);
    if (std::find(found.begin(), found.begin() + count, letter) != found.begin() + count) return 0;
    found[count++] = letter;
    i = end;
  }
  for (size_t k = 0; k < count; ++k) visit(found[k]);
  return count;
}

size_t letter_count(std::string_view name) {
  return for_each_letter(name, [](std::string_view) {});
}

// The sets of a line: headers R1(A,B), bare sets (A,B) or {A,B}, a set of
// them, or, on a line with no parentheses, one set of all its names. label is
// what stood before '=' or ':', the name of a single set.
problem read_schemas(tokens_view t, const line_index& lines, std::string_view label, int32_t paragraph,
                     bool in_set, std::vector<schema>& out) {
  t = trim_separators(t);
  const int64_t line = t.empty() ? 0 : lines.line_of(t.front());
  if (std::none_of(t.begin(), t.end(), [](const token& x) { return x.k == kind::open; })) {
    // Blanks alone between words are prose more often than a set: such a
    // line is a set only of names in capitals (A B C, or AB CD).
    if (!has_separator(t) && t.size() > 1 &&
        !std::all_of(t.begin(), t.end(), [](const token& x) { return letter_count(x.text) > 0; }))
      return say(reading_phrase::not_read, {{"text", text_of(t)}});
    schema s{label, {}, line, paragraph, in_set};
    if (problem p = set_names(t, t, s.names); !p.empty()) return p;
    out.push_back(std::move(s));
    return {};
  }
  const size_t first = out.size();
  for (size_t i = 0; i < t.size();) {
    if (is_separator(t[i].k)) {
      ++i;
      continue;
    }
    std::string_view name;
    if (t[i].k == kind::name && i + 1 < t.size() && t[i + 1].k == kind::open) name = t[i++].text;
    if (t[i].k != kind::open)
      return t[i].k == kind::close ? say(reading_phrase::stray_close, {{"text", text_of(t)}})
                                   : say(reading_phrase::name_outside_set, {{"name", shown_name(t[i].text)}});
    const size_t close = closing(t, i);
    if (close == t.size()) return say(reading_phrase::brace_not_closed);
    tokens_view inner = t.subspan(i + 1, close - i - 1);
    const bool holds_sets =
        std::any_of(inner.begin(), inner.end(), [](const token& x) { return x.k == kind::open; });
    if (holds_sets && name.empty()) {
      if (problem p = read_schemas(inner, lines, {}, paragraph, true, out); !p.empty()) return p;
    } else {
      schema s{name, {}, lines.line_of(t[i]), paragraph, in_set};
      if (problem p = set_names(inner, t.subspan(i, close - i + 1), s.names); !p.empty()) return p;
      out.push_back(std::move(s));
    }
    i = close + 1;
  }
  if (out.size() == first + 1 && out[first].name.empty()) out[first].name = label;
  return {};
}

// Whether the exercise is written in single letters run together: every
// name is made of letters (for_each_letter), and a name of one letter
// stands somewhere, or a dependency's name that no sub-schema holds has
// letters that all stand in sub-schemas' names (AB beside R(ABCDE)).
// Without such a sign, names in capitals (NAME, DEPT) stay whole.
bool written_in_letters(const std::vector<schema>& schemas, const std::vector<dependency>& dependencies) {
  bool one_letter = false;
  auto made_of_letters = [&](const std::vector<std::string_view>& names) {
    for (std::string_view name : names) {
      const size_t count = letter_count(name);
      if (count == 0) return false;
      one_letter = one_letter || count == 1;
    }
    return true;
  };
  for (const schema& s : schemas)
    if (!made_of_letters(s.names)) return false;
  for (const dependency& d : dependencies)
    if (!made_of_letters(d.left) || !made_of_letters(d.right)) return false;
  if (one_letter) return true;
  std::unordered_set<std::string_view> schema_names, schema_letters;
  for (const schema& s : schemas)
    for (std::string_view name : s.names) {
      schema_names.insert(name);
      for_each_letter(name, [&](std::string_view l) { schema_letters.insert(l); });
    }
  for (const dependency& d : dependencies)
    for (const auto* side : {&d.left, &d.right})
      for (std::string_view name : *side) {
        if (schema_names.contains(name)) continue;
        bool held = true;
        for_each_letter(name, [&](std::string_view l) { held = held && schema_letters.contains(l); });
        if (held) return true;
      }
  return false;
}

void split_into_letters(std::vector<std::string_view>& names) {
  if (std::all_of(names.begin(), names.end(), [](std::string_view n) { return letter_count(n) == 1; }))
    return;
  std::vector<std::string_view> split;
  std::unordered_set<std::string_view> seen;
  for (std::string_view name : names)
    for_each_letter(name, [&](std::string_view letter) {
      if (seen.insert(letter).second) split.push_back(letter);
    });
  names = std::move(split);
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

std::string header_text(const schema& s) { return std::string(s.name) + "(" + joined(s.names, ",") + ")"; }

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
    std::vector<schema> read;
    problem p;
    if (has_arrow && after_dependencies_) {
      // A note such as "B -> C holds" is the rest; more dependencies name
      // only names of the sub-schemas.
      std::vector<dependency> more;
      if (!read_dependencies(t, lines, more).empty() ||
          !std::all_of(more.begin(), more.end(),
                       [&](const dependency& d) { return known(d.left) && known(d.right); }))
        return false;
      dependencies_.insert(dependencies_.end(), std::make_move_iterator(more.begin()),
                           std::make_move_iterator(more.end()));
      return true;
    } else if (has_arrow) {
      p = read_dependencies(t, lines, dependencies_);
    } else if (!dependencies_.empty() && !after_dependencies_ && !has_set) {
      p = say(reading_phrase::names_after_dependencies, {{"text", text_of(t)}});
    } else if (!schemas_.empty() && !has_set && paragraph_ > schemas_.front().paragraph) {
      // The input format's own sections: in the paragraph after the
      // sub-schemas, a line with no arrow is a dependency mistyped more
      // often than a sub-schema.
      p = say(reading_phrase::names_after_subschemas, {{"text", text_of(t)}});
    } else {
      p = read_schemas(t, lines, label, paragraph_, false, read);
    }
    if (!p.empty()) {
      if (after_dependencies_) return false;
      warn(lines.first(), std::move(p));
      return true;
    }
    schemas_.insert(schemas_.end(), std::make_move_iterator(read.begin()),
                    std::make_move_iterator(read.end()));
    return true;
  }

  // Whether a sub-schema read so far holds each name, or each of its
  // letters (AB beside R(A,B)).
  bool known(const std::vector<std::string_view>& names) {
    if (known_schemas_ != schemas_.size()) {
      for (; known_schemas_ < schemas_.size(); ++known_schemas_)
        for (std::string_view name : schemas_[known_schemas_].names) {
          known_names_.insert(name);
          for_each_letter(name, [&](std::string_view l) { known_names_.insert(l); });
        }
    }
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
    if (written_in_letters(schemas_, dependencies_)) {
      for (schema& s : schemas_) split_into_letters(s.names);
      for (dependency& d : dependencies_) {
        split_into_letters(d.left);
        split_into_letters(d.right);
      }
    }
    size_t first_row = 0;
    if (names_whole_relation(schemas_)) {
      first_row = 1;
      check_parts();
    }
    std::string& text = reading_.input_text;
    for (size_t r = first_row; r < schemas_.size(); ++r) {
      text += joined(schemas_[r].names, ",");
      text += '\n';
      reading_.row_names.emplace_back(schemas_[r].name);
      reading_.row_lines.push_back(schemas_[r].line);
    }
    text += '\n';
    for (const dependency& d : dependencies_) {
      for (const auto* side : {&d.left, &d.right})
        for (std::string_view name : *side)
          if (const size_t at = name.find_first_of("->"); at != std::string_view::npos)
            warn(d.line, say(reading_phrase::arrow_in_name,
                             {{"name", shown_name(name)}, {"sign", name.substr(at, 1)}}));
      text += joined(d.left, ",");
      text += "->";
      text += joined(d.right, ",");
      text += '\n';
      reading_.dependency_lines.push_back(d.line);
    }
    if (!reading_.clean()) return;
    check_input_format(into);
  }

  void join_known_names() {
    std::unordered_set<std::string_view> known;
    for (const schema& s : schemas_)
      for (std::string_view name : s.names)
        if (name.find(' ') != std::string_view::npos) known.insert(name);
    if (known.empty()) return;
    for (dependency& d : dependencies_) {
      if (d.left.size() > 1 && known.contains(d.left_whole)) d.left = {d.left_whole};
      if (d.right.size() > 1 && known.contains(d.right_whole)) d.right = {d.right_whole};
    }
  }

  // The whole relation declares the attributes: a part may hold no other
  // name, and the parts together hold all of them.
  void check_parts() {
    const schema& whole = schemas_[0];
    reading_.relation = whole.name;
    const std::string relation = header_text(whole);
    std::unordered_map<std::string_view, bool> held;
    for (std::string_view name : whole.names) held.emplace(name, false);
    for (size_t r = 1; r < schemas_.size(); ++r)
      for (std::string_view name : schemas_[r].names) {
        auto it = held.find(name);
        if (it != held.end()) {
          it->second = true;
          continue;
        }
        const std::string part = schemas_[r].name.empty() ? "(" + joined(schemas_[r].names, ",") + ")"
                                                          : std::string(schemas_[r].name);
        warn(schemas_[r].line,
             say(reading_phrase::part_outside_relation, {{"part", shown_name(part)},
                                                         {"name", shown_name(name)},
                                                         {"relation", shown_name(relation)}}));
      }
    for (std::string_view name : whole.names)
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
