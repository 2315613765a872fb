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

bool is_spelling_of(const answer_word_row& row, std::string_view head) {
  if (head == row.name) return true;
  for (std::string_view s : row.synonyms)
    if (head == s) return true;
  return false;
}

}  // namespace

std::optional<answer_word_of_line> answer_word_at_start(std::string_view line) {
  const size_t separator = line.find_first_of(":=?");
  if (separator == std::string_view::npos) return std::nullopt;
  const std::string head = ascii_lower(trim_answer_blanks(line.substr(0, separator)));
  // A question may be answered after a colon too: "lossless?: yes".
  size_t value_at = separator + 1;
  if (line[separator] == '?') {
    const size_t next = line.find_first_not_of(' ', value_at);
    if (next != std::string_view::npos && (line[next] == ':' || line[next] == '=')) value_at = next + 1;
  }
  for (const answer_word_row& row : answer_words)
    if (is_spelling_of(row, head)) return answer_word_of_line{row.word, separator, value_at};
  // A word that takes a row: its spelling, a blank, maybe "of", then the row.
  for (const answer_word_row& row : answer_words) {
    if (row.value != answer_value::normal_form) continue;
    for (size_t blank = head.find(' '); blank != std::string::npos; blank = head.find(' ', blank + 1)) {
      if (!is_spelling_of(row, std::string_view(head).substr(0, blank))) continue;
      std::string_view rest = trim_answer_blanks(std::string_view(head).substr(blank + 1));
      if (rest.starts_with("of ")) rest = trim_answer_blanks(rest.substr(3));
      const std::optional<int32_t> number = row_number(rest);
      return number ? answer_word_of_line{row.word, separator, value_at, *number}
                    : answer_word_of_line{row.word, separator, value_at, -1, true};
    }
  }
  return std::nullopt;
}

const char* answer_word_name(answer_word word) { return answer_word_row_of(word).name.data(); }

bool is_answer_line(std::string_view line) { return answer_word_at_start(line).has_value(); }

}  // namespace lossless
