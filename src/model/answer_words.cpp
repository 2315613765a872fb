#include "answer_words.h"

#include <cctype>
#include <string>

namespace lossless {

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim_answer_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

namespace {

// A row number after "normal form": "r" and a number from 1, as the
// format numbers sub-schemas; nullopt when it is not one.
std::optional<int32_t> row_number(std::string_view row) {
  if (row.size() < 2 || row[0] != 'r' || row.size() > 10 ||
      row.substr(1).find_first_not_of("0123456789") != std::string_view::npos || row[1] == '0')
    return std::nullopt;
  return std::stoi(std::string(row.substr(1))) - 1;
}

}  // namespace

// The word before the first ':', blanks around it aside.
std::optional<answer_word_of_line> answer_word_before_colon(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string head = ascii_lower(trim_answer_blanks(line.substr(0, colon)));
  for (const answer_word_row& row : answer_words)
    if (head == row.name || (!row.synonym.empty() && head == row.synonym))
      return answer_word_of_line{row.word};
  for (const answer_word_row& row : answer_words) {
    if (row.value != answer_value::normal_form || !head.starts_with(std::string(row.name) + " ")) continue;
    const std::optional<int32_t> number =
        row_number(trim_answer_blanks(std::string_view(head).substr(row.name.size() + 1)));
    return number ? answer_word_of_line{row.word, *number} : answer_word_of_line{row.word, -1, true};
  }
  return std::nullopt;
}

const char* answer_word_name(answer_word word) { return answer_word_row_of(word).name.data(); }

bool is_answer_line(std::string_view line) { return answer_word_before_colon(line).has_value(); }

}  // namespace lossless
