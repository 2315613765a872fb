// The web page's way into the core: the input's bytes in; out come the
// exact bytes `lossless` writes with the reader's warnings, and the
// explanation that `lossless-explain --format=json` prints. Both come from
// the command's own code, so the page and the commands cannot disagree.
// They are two calls because the explanation of a large input takes far
// longer than the verdict: the page answers each keystroke with the first
// and computes the second in a worker.
//
// Each answer stays in this module until the next call of its kind; the
// page copies it out of linear memory through its pointer and size.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "json_writer.h"
#include "report.h"
#include "run.h"
#include "utf8_names.h"

namespace {

std::string output_bytes;
std::string warnings_text;
std::string explanation_text;

// The warnings as the explanation lists them, [{"line":N,"text":T}, ...],
// for inputs whose explanation is still being computed or is refused.
std::string warnings_json(const std::vector<warning>& warnings) {
  json_writer out;
  out.open_array();
  for (const warning& w : warnings)
    out.open_object().key("line").number(w.line).key("text").string(utf8_name(w.text)).close_object();
  out.close_array();
  return out.take();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void lossless_web_run(const char* bytes, size_t size) {
  lossless_run run = run_lossless(std::string(bytes, size));
  output_bytes = std::move(run.output);
  warnings_text = warnings_json(run.warnings);
}

EMSCRIPTEN_KEEPALIVE void lossless_web_explain(const char* bytes, size_t size) {
  explanation_text = explain_json(std::string_view(bytes, size));
}

EMSCRIPTEN_KEEPALIVE const char* lossless_web_output() { return output_bytes.data(); }
EMSCRIPTEN_KEEPALIVE size_t lossless_web_output_size() { return output_bytes.size(); }
EMSCRIPTEN_KEEPALIVE const char* lossless_web_warnings() { return warnings_text.data(); }
EMSCRIPTEN_KEEPALIVE size_t lossless_web_warnings_size() { return warnings_text.size(); }
EMSCRIPTEN_KEEPALIVE const char* lossless_web_explanation() { return explanation_text.data(); }
EMSCRIPTEN_KEEPALIVE size_t lossless_web_explanation_size() { return explanation_text.size(); }
}
