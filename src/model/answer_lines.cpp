#include "answer_lines.h"

#include <cctype>
#include <optional>

#include "reader.h"

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

struct word_of_line {
  answer_word word;
  int32_t row = -1;
  bool row_unread = false;  // "normal form X:" with X not R and a number
};

// A row number after "normal form": "r" and a number from 1, as the
// format numbers sub-schemas; nullopt when it is not one.
std::optional<int32_t> row_number(std::string_view row) {
  if (row.size() < 2 || row[0] != 'r' || row.size() > 10 ||
      row.substr(1).find_first_not_of("0123456789") != std::string_view::npos || row[1] == '0')
    return std::nullopt;
  return std::stoi(std::string(row.substr(1))) - 1;
}

// The word before the first ':', blanks around it aside.
std::optional<word_of_line> word_before_colon(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string head = lower(trim_blanks(line.substr(0, colon)));
  for (const answer_word_row& row : answer_words)
    if (head == row.name || (!row.synonym.empty() && head == row.synonym)) return word_of_line{row.word};
  for (const answer_word_row& row : answer_words) {
    if (row.value != answer_value::normal_form || !head.starts_with(std::string(row.name) + " ")) continue;
    const std::optional<int32_t> number =
        row_number(trim_blanks(std::string_view(head).substr(row.name.size() + 1)));
    return number ? word_of_line{row.word, *number} : word_of_line{row.word, -1, true};
  }
  return std::nullopt;
}

// Splits at ';', the blanks around each part dropped.
std::vector<std::string_view> parts_of(std::string_view value) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = value.find(';', start);
    parts.push_back(trim_blanks(value.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Reads claim.text's value into claim; answers what is wrong with it, or "".
std::string read_value(std::string_view value, answer_claim& claim) {
  const char* word = answer_word_name(claim.word);
  if (value.empty()) return std::string("nothing after '") + word + ":'";
  switch (answer_word_row_of(claim.word).value) {
    case answer_value::yes_no: {
      const std::string v = lower(value);
      if (v != "yes" && v != "no") return std::string("expected yes or no after '") + word + ":'";
      claim.yes = v == "yes";
      return "";
    }
    case answer_value::normal_form: {
      std::string v = lower(value);
      if (v != "bcnf" && v != "3nf" && v != "2nf" && v != "1nf")
        return "expected BCNF, 3NF, 2NF or 1NF after '" + claim.text.substr(0, claim.text.find(':') + 1) +
               "'";
      for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      claim.form = v;
      return "";
    }
    case answer_value::dependencies:
      for (std::string_view part : parts_of(value)) {
        if (part.find('-') == std::string_view::npos || part.find('>') == std::string_view::npos)
          return std::string("expected dependencies LEFT->RIGHT separated by ';' after '") + word + ":'";
        claim.cover.push_back(
            {feldolgoz_baloldal(std::string(part)), feldolgoz_jobboldal(std::string(part))});
      }
      return "";
    case answer_value::one_set:
      if (value.find(';') != std::string_view::npos) return "'key:' takes one key; several go after 'keys:'";
      [[fallthrough]];
    case answer_value::sets:
      for (std::string_view part : parts_of(value)) {
        if (part.empty()) return std::string("an empty set after '") + word + ":'";
        claim.sets.push_back(feldolgoz_sor(std::string(part)));
      }
      return "";
  }
  return "";
}

}  // namespace

const char* answer_word_name(answer_word word) { return answer_word_row_of(word).name.data(); }

bool is_answer_line(std::string_view line) { return word_before_colon(line).has_value(); }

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
    const std::optional<word_of_line> w = word_before_colon(line);
    if (!w) continue;
    answer_claim claim;
    claim.line = line_number;
    claim.text = line;
    claim.word = w->word;
    claim.row = w->row;
    std::string problem = w->row_unread ? "expected 'normal form:' or 'normal form R' and a row number"
                                        : read_value(trim_blanks(line.substr(line.find(':') + 1)), claim);
    if (!problem.empty()) {
      answer.warnings.push_back({line_number, "answer not read: " + problem});
      continue;
    }
    answer.claims.push_back(std::move(claim));
  }
  return answer;
}
