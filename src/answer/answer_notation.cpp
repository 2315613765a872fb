#include "answer_notation.h"

#include <array>
#include <cctype>
#include <set>
#include <utility>

#include "nfc.h"

namespace lossless {

namespace {

constexpr std::string_view blanks = " \t";
constexpr std::string_view brackets = "{}()";
constexpr std::string_view empty_set_sign = "∅";
// Longer arrows before the arrows they begin with.
constexpr std::array<std::string_view, 6> arrows = {"-->", "->", "=>", "→", "⟶", "⇒"};

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view without_full_stop(std::string_view text) {
  text = trimmed(text);
  if (text.ends_with('.')) text = trimmed(text.substr(0, text.size() - 1));
  return text;
}

bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The names of a token of one-letter names run together, A1B'C giving A1,
// B', C; nullopt when the token is not such a run.
std::optional<name_list> run_together(std::string_view token) {
  name_list names;
  for (size_t i = 0; i < token.size();) {
    if (!is_letter(token[i])) return std::nullopt;
    size_t end = i + 1;
    while (end < token.size() && (is_digit(token[end]) || token[end] == '\'')) ++end;
    names.emplace_back(token.substr(i, end - i));
    i = end;
  }
  return names;
}

// Splits at each separator, keeping the parts untrimmed.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Splits at ';', a last ';' ending the list rather than starting a part.
std::vector<std::string_view> split_at_semicolons(std::string_view text) {
  std::vector<std::string_view> parts = split(text, ';');
  if (parts.size() > 1 && trimmed(parts.back()).empty()) parts.pop_back();
  return parts;
}

// Splits at the commas outside brackets; nullopt when brackets do not pair.
std::optional<std::vector<std::string_view>> split_outside_brackets(std::string_view text) {
  std::vector<std::string_view> parts;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' || text[i] == '(') ++depth;
    if (text[i] == '}' || text[i] == ')') --depth;
    if (depth < 0 || depth > 1) return std::nullopt;
    if (depth == 0 && text[i] == ',') {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  if (depth != 0) return std::nullopt;
  parts.push_back(text.substr(start));
  return parts;
}

// Splits after each closing bracket outside brackets, so that sets written
// one after another, {A,B} {A,C}, part without a comma; brackets pair.
std::vector<std::string_view> after_each_closing_bracket(std::string_view text) {
  std::vector<std::string_view> parts;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' || text[i] == '(') ++depth;
    if ((text[i] == '}' || text[i] == ')') && --depth == 0 && !trimmed(text.substr(i + 1)).empty()) {
      parts.push_back(text.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The names between blanks and commas of a set without its brackets.
std::optional<name_list> names_of(std::string_view content, const exercise_names& known) {
  content = trimmed(content);
  name_list names;
  if (content.empty() || content == empty_set_sign) return names;
  for (std::string_view piece : split(content, ',')) {
    piece = trimmed(piece);
    if (piece.empty()) return std::nullopt;
    if (known.has(piece)) {  // a name with blanks in it
      names.emplace_back(piece);
      continue;
    }
    while (!piece.empty()) {
      const size_t end = std::min(piece.find_first_of(blanks), piece.size());
      const std::string_view token = piece.substr(0, end);
      piece = trimmed(piece.substr(end));
      std::optional<name_list> run;
      if (!known.has(token) && known.one_letter_each()) run = run_together(token);
      if (run)
        names.insert(names.end(), run->begin(), run->end());
      else
        names.emplace_back(token);
    }
  }
  return names;
}

bool bracketed(std::string_view text) {
  text = trimmed(text);
  return text.ends_with(')') || text.ends_with('}');
}

// The first arrow at or after from, as its position and length.
std::optional<std::pair<size_t, size_t>> arrow_in(std::string_view text, size_t from = 0) {
  std::optional<std::pair<size_t, size_t>> first;
  for (std::string_view arrow : arrows) {
    const size_t at = text.find(arrow, from);
    if (at != std::string_view::npos && (!first || at < first->first)) first = {at, arrow.size()};
  }
  return first;
}

std::optional<answer_dependency> dependency_of(std::string_view text, const exercise_names& known) {
  const auto arrow = arrow_in(text);
  if (!arrow || arrow_in(text, arrow->first + arrow->second)) return std::nullopt;
  std::optional<name_list> left = notation_set(text.substr(0, arrow->first), known);
  std::optional<name_list> right = notation_set(text.substr(arrow->first + arrow->second), known);
  if (!left || !right) return std::nullopt;
  return answer_dependency{std::move(*left), std::move(*right)};
}

// The first word of a value in lower case, what follows it a comment.
std::string first_word(std::string_view text) {
  const std::string lower = ascii_lower(trimmed(text));
  return lower.substr(0, lower.find_first_of(" \t,;.()!:"));
}

bool is_word_start(std::string_view text, std::string_view word) {
  if (!text.starts_with(word)) return false;
  return text.size() == word.size() || !std::isalnum(static_cast<unsigned char>(text[word.size()]));
}

}  // namespace

exercise_names::exercise_names(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    names_.insert(name);
    if (name.empty()) continue;
    const std::optional<name_list> run = run_together(name);
    if (!run || run->size() != 1) one_letter_each_ = false;
  }
  // An NFC form shared by two names, or that is a name itself, tells no
  // name: those are matched byte for byte only.
  std::set<std::string, std::less<>> shared;
  for (const std::string& name : names) {
    std::optional<std::string> composed = to_nfc(name);
    if (!composed || shared.contains(*composed)) continue;
    if (names_.contains(*composed) || by_nfc_.contains(*composed)) {
      by_nfc_.erase(*composed);
      shared.insert(std::move(*composed));
      continue;
    }
    by_nfc_.emplace(std::move(*composed), name);
  }
}

std::string_view exercise_names::spelling(std::string_view name) const {
  if (names_.contains(name)) return name;
  const auto it = by_nfc_.find(name);
  return it == by_nfc_.end() ? name : it->second;
}

bool exercise_names::has_all(const name_list& names) const {
  for (const std::string& name : names)
    if (!has(name)) return false;
  return true;
}

std::optional<name_list> notation_set(std::string_view text, const exercise_names& known) {
  text = without_full_stop(text);
  if (text.ends_with('}') || text.ends_with(')')) {
    const char open = text.back() == '}' ? '{' : '(';
    const size_t at = text.find(open);
    if (at == std::string_view::npos) return std::nullopt;
    // A relation's name before a parenthesis, R1(A,B), names no attribute.
    const std::string_view relation = trimmed(text.substr(0, at));
    if (open == '{' && !relation.empty()) return std::nullopt;
    if (relation.find_first_of(" \t,{}()") != std::string_view::npos) return std::nullopt;
    text = text.substr(at + 1, text.size() - at - 2);
  }
  if (text.find_first_of(brackets) != std::string_view::npos) return std::nullopt;
  return names_of(text, known);
}

std::optional<std::vector<name_list>> notation_sets(std::string_view text, const exercise_names& known) {
  text = without_full_stop(text);
  std::vector<std::string_view> parts;
  if (text.find(';') != std::string_view::npos) {
    parts = split_at_semicolons(text);
  } else if (text.find_first_of(brackets) != std::string_view::npos) {
    std::optional<std::vector<std::string_view>> outside = split_outside_brackets(text);
    if (!outside) return std::nullopt;
    for (std::string_view part : *outside)
      for (std::string_view set : after_each_closing_bracket(part)) {
        if (!bracketed(set)) return std::nullopt;
        parts.push_back(set);
      }
  } else {
    // Commas between single names make one set (A, B); between names run
    // together, several (AB, AC).
    parts = split(text, ',');
    bool run_together_sets = parts.size() > 1;
    bool several_names = false;
    for (std::string_view part : parts) {
      const std::optional<name_list> names = names_of(part, known);
      if (trimmed(part).find_first_of(blanks) != std::string_view::npos || !names || names->empty())
        run_together_sets = false;
      else
        several_names = several_names || names->size() > 1;
    }
    if (!run_together_sets || !several_names) parts = {text};
  }
  std::vector<name_list> sets;
  for (std::string_view part : parts) {
    if (trimmed(part).empty()) return std::nullopt;
    std::optional<name_list> set = notation_set(part, known);
    if (!set) return std::nullopt;
    sets.push_back(std::move(*set));
  }
  return sets;
}

std::optional<std::vector<answer_dependency>> notation_dependencies(std::string_view text,
                                                                    const exercise_names& known) {
  text = without_full_stop(text);
  std::vector<std::string_view> parts;
  if (text.find(';') != std::string_view::npos) {
    parts = split_at_semicolons(text);
  } else {
    // Commas separate dependencies when the names between two arrows are
    // one side's only: A,B->C, C->B. Names between two arrows' parts could
    // be either side's, so such a value is no notation.
    std::optional<std::vector<std::string_view>> commas = split_outside_brackets(text);
    if (!commas) return std::nullopt;
    std::vector<size_t> with_arrow;
    for (size_t i = 0; i < commas->size(); ++i)
      if (arrow_in((*commas)[i])) with_arrow.push_back(i);
    if (with_arrow.empty()) return std::nullopt;
    for (size_t k = 1; k < with_arrow.size(); ++k)
      if (with_arrow[k] != with_arrow[k - 1] + 1) return std::nullopt;
    const auto begin_of = [&](size_t i) { return static_cast<size_t>((*commas)[i].data() - text.data()); };
    const auto end_of = [&](size_t i) { return begin_of(i) + (*commas)[i].size(); };
    for (size_t k = 0; k < with_arrow.size(); ++k) {
      const size_t begin = k == 0 ? 0 : begin_of(with_arrow[k]);
      const size_t end = k + 1 == with_arrow.size() ? text.size() : end_of(with_arrow[k]);
      parts.push_back(text.substr(begin, end - begin));
    }
  }
  std::vector<answer_dependency> dependencies;
  for (std::string_view part : parts) {
    std::optional<answer_dependency> d = dependency_of(part, known);
    if (!d) return std::nullopt;
    dependencies.push_back(std::move(*d));
  }
  return dependencies;
}

std::optional<bool> notation_yes_no(std::string_view text, answer_word word) {
  const std::string w = first_word(text);
  for (std::string_view yes : {"yes", "true", "igen", "y"})
    if (w == yes) return true;
  for (std::string_view no : {"no", "false", "nem", "n"})
    if (w == no) return false;
  if (word == answer_word::lossless) {
    if (w == "lossless" || w == "veszteségmentes") return true;
    if (w == "lossy" || w == "veszteséges") return false;
  }
  return std::nullopt;
}

std::optional<std::string> notation_form(std::string_view text) {
  std::string v = ascii_lower(without_full_stop(text));
  std::string_view rest = v;
  if (is_word_start(rest, "bcnf") || is_word_start(rest, "boyce-codd") || is_word_start(rest, "boyce codd"))
    return "BCNF";
  if (rest.empty() || rest[0] < '1' || rest[0] > '3') return std::nullopt;
  const char digit = rest[0];
  rest.remove_prefix(1);
  for (std::string_view ordinal : {"st", "nd", "rd", "th", "."})
    if (rest.starts_with(ordinal)) {
      rest.remove_prefix(ordinal.size());
      break;
    }
  rest = trimmed(rest);
  for (std::string_view form : {"nf", "normal form", "normálforma"})
    if (is_word_start(rest, form)) return std::string(1, digit) + "NF";
  return std::nullopt;
}

}  // namespace lossless
