// libFuzzer target: the bytes are an input file's content, explained in
// every format. Aborts when what every explanation must hold does not:
// the JSON parses and states the verdict `lossless` writes (on the
// input, or on what was read when it was read as textbook notation), the text
// formats are valid UTF-8, an input over the limits is refused with
// the documented reason in every form, and each warning's fix (an answer's
// slip's among them) stands where it says and, made, leaves its warning
// off its line.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_entry.h"
#include "line_fixes.h"
#include "matrix.h"
#include "report.h"
#include "run.h"

using namespace lossless;

namespace {

// An independent statement of UTF-8: no overlong forms, no surrogates,
// nothing past U+10FFFF.
bool valid_utf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t length;
    uint32_t code;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2, code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, code = c & 0x07;
    } else {
      return false;
    }
    if (i + length > s.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool is_refusal(const std::string& reason) {
  return reason.starts_with("too large to explain: ") && reason.find(", the limit is ") != std::string::npos;
}

void check(bool holds) {
  if (!holds) std::abort();
}

bool lossless_says_lossless(const std::string& input) {
  return run_lossless(input).output.ends_with(std::string("\n") + std::string(lossless_verdict));
}

// Aborts when the input breaks what the tool promises.
void check_input(const std::string& input) {
  const answered result = explain_and_judge(input);
  // Read as textbook notation, the explanation is of the file it shows,
  // which `lossless` reads without a warning and judges alike.
  const bool textbook = result.error.empty() && result.value.reading;
  if (textbook) check(run_lossless(result.value.reading->input_text).warnings.empty());
  const bool lossless = lossless_says_lossless(textbook ? result.value.reading->input_text : input);
  const std::string json_line = explain_json(input);
  const nlohmann::json json = nlohmann::json::parse(json_line, nullptr, false);
  check(!json.is_discarded() && json.is_object());
  check(json_line.find('\n') == std::string::npos);

  if (!result.error.empty()) {
    check(is_refusal(result.error));
    check(json_line == error_json(result.error));
    return;
  }
  const explanation& e = result.value;
  for (const warning& w : e.warnings) {
    if (!w.fix) continue;
    const std::optional<std::string> fixed = with_fix(input, w);
    check(fixed.has_value());
    const answered again = explain_and_judge(*fixed);
    for (const warning& v : again.value.warnings) check(v.line != w.line || v.text != w.text);
  }
  check(e.lossless == lossless);
  check(json.at("verdict") == (lossless ? "lossless" : "lossy"));
  check(json_line == format_explanation(result, explain_format::json));
  for (explain_format format :
       {explain_format::text, explain_format::markdown, explain_format::latex, explain_format::html}) {
    const std::string text = format_explanation(result, format);
    check(valid_utf8(text));
    check(text.ends_with("\n"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_input(data, size, check_input);
}
