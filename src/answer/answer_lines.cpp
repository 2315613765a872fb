#include "answer_lines.h"

#include <cctype>
#include <optional>

#include "answer_phrases.h"
#include "reader.h"

namespace lossless {

namespace {

// Splits at ';', the blanks around each part dropped.
std::vector<std::string_view> parts_of(std::string_view value) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = value.find(';', start);
    parts.push_back(
        trim_answer_blanks(value.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Reads claim.text's value into claim; answers what is wrong with it, or "".
std::string read_value(std::string_view value, answer_claim& claim) {
  const char* word = answer_word_name(claim.word);
  if (value.empty()) return say(answer_phrase::nothing_after, {{"word", word}});
  switch (answer_word_row_of(claim.word).value) {
    case answer_value::yes_no: {
      const std::string v = ascii_lower(value);
      if (v != "yes" && v != "no") return say(answer_phrase::expected_yes_no, {{"word", word}});
      claim.yes = v == "yes";
      return "";
    }
    case answer_value::normal_form: {
      std::string v = ascii_lower(value);
      if (v != "bcnf" && v != "3nf" && v != "2nf" && v != "1nf")
        return say(answer_phrase::expected_form, {{"written", claim.text.substr(0, claim.text.find(':'))}});
      for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      claim.form = v;
      return "";
    }
    case answer_value::dependencies:
      for (std::string_view part : parts_of(value)) {
        if (part.find('-') == std::string_view::npos || part.find('>') == std::string_view::npos)
          return say(answer_phrase::expected_dependencies, {{"word", word}});
        claim.cover.push_back(
            {feldolgoz_baloldal(std::string(part)), feldolgoz_jobboldal(std::string(part))});
      }
      return "";
    case answer_value::one_set:
      if (value.find(';') != std::string_view::npos)
        return say(answer_phrase::one_key_only, {{"key", answer_word_name(answer_word::key)},
                                                 {"keys", answer_word_name(answer_word::keys)}});
      [[fallthrough]];
    case answer_value::sets:
      for (std::string_view part : parts_of(value)) {
        if (part.empty()) return say(answer_phrase::empty_set, {{"word", word}});
        claim.sets.push_back(feldolgoz_sor(std::string(part)));
      }
      return "";
  }
  return "";
}

}  // namespace

answer_section read_answer(std::string_view bytes) {
  answer_section answer;
  int64_t line_number = 0;
  int empty_lines = 0;  // the rest starts after the second section's end
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++line_number;
    if (empty_lines < 2) {
      empty_lines += line.empty();
      continue;
    }
    const std::optional<answer_word_of_line> w = answer_word_before_colon(line);
    if (!w) continue;
    answer_claim claim;
    claim.line = line_number;
    claim.text = line;
    claim.word = w->word;
    claim.row = w->row;
    std::string problem = w->row_unread
                              ? say(answer_phrase::expected_form_row, {{"word", answer_word_name(w->word)}})
                              : read_value(trim_answer_blanks(line.substr(line.find(':') + 1)), claim);
    if (!problem.empty()) {
      answer.warnings.push_back({line_number, say(answer_phrase::answer_not_read, {{"problem", problem}})});
      continue;
    }
    answer.claims.push_back(std::move(claim));
  }
  return answer;
}

}  // namespace lossless
