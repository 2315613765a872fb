#include "grade.h"

#include "json_writer.h"
#include "utf8_names.h"

namespace lossless {

namespace {

std::string readable(std::string_view name) { return person_name(name, readable_name, "'", "'"); }

bool formula_like(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

std::string csv_field(std::string_view bytes) {
  const std::string text = utf8_name(bytes);
  const bool formula = formula_like(text);
  if (!formula && text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = formula ? "\"'" : "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

void grade_totals::add(const answered& x) {
  ++files;
  without_answer += !x.has_answer();
  right += x.right();
  made += static_cast<int64_t>(x.answer.size());
}

std::string grade_text(std::string_view file, const answered& x) {
  const std::string name = readable_name(file);
  if (!x.has_answer()) return name + ": 0 of 0 claims: no answer section\n";
  std::string text =
      name + ": " + std::to_string(x.right()) + " of " + std::to_string(x.answer.size()) + " claims right\n";
  const show_name show = [](std::string_view n) { return readable(n); };
  for (const judged_claim& c : x.answer) {
    if (c.right.value_or(false)) continue;
    text += "  line " + std::to_string(c.line) + ", " + readable_name(c.text) + ": " +
            (c.right ? "wrong" : "not judged") + " (" + c.why(show, " -> ") + ")\n";
  }
  for (const warning& w : x.value.warnings)
    if (w.text.starts_with("answer not read"))
      text += "  line " + std::to_string(w.line) + ": " + w.text + "\n";
  return text;
}

std::string grade_unread_text(std::string_view file, std::string_view reason) {
  return readable_name(file) + ": not read: " + std::string(reason) + "\n";
}

std::string grade_summary_text(const grade_totals& t) {
  std::string text = std::to_string(t.files) + (t.files == 1 ? " file" : " files") + ": " +
                     std::to_string(t.right) + " of " + std::to_string(t.made) + " claims right";
  if (t.without_answer)
    text += "; " + std::to_string(t.without_answer) + (t.without_answer == 1 ? " file" : " files") +
            " without an answer section";
  if (t.unread) text += "; " + std::to_string(t.unread) + " not read";
  return text + "\n";
}

std::string grade_json(std::string_view file, const answered& x) {
  json_writer w;
  w.open_object();
  w.key("file").string(utf8_name(file));
  w.key("right").number(x.right());
  w.key("made").number(static_cast<int64_t>(x.answer.size()));
  w.key("answer");
  write_answer(w, x);
  w.close_object();
  return w.take();
}

std::string grade_csv_header() {
  std::string header = "file,right,made";
  for (const answer_word_row& w : answer_words) (header += ",") += w.name;
  return header + ",error\n";
}

std::string grade_csv_row(std::string_view file, const answered& x) {
  std::string row = csv_field(file) + "," + std::to_string(x.right()) + "," + std::to_string(x.answer.size());
  for (const answer_word_row& w : answer_words) {
    int64_t right = 0, made = 0;
    for (const judged_claim& c : x.answer)
      if (c.word == w.word) {
        ++made;
        right += c.right.value_or(false);
      }
    row += ",";
    if (made) row += std::to_string(right) + "/" + std::to_string(made);
  }
  return row + ",\n";
}

std::string grade_csv_error_row(std::string_view file, std::string_view error) {
  return csv_field(file) + std::string(grade_csv_columns - 1, ',') + csv_field(error) + "\n";
}

}  // namespace lossless
