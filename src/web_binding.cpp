// The web page's one way into the core: the input's bytes in, the
// explanation (JSON text, UTF-8) and the exact bytes `lossless` writes out.
// Both come from the same code as the command's, so the page and the command
// cannot disagree. The answers live in this module until the next run; the
// page copies them out of linear memory through the pointer and size.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "explain.h"
#include "run.h"

namespace {

std::string output_bytes;
std::string explanation_text;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void lossless_web_run(const char* bytes, size_t size) {
  std::string_view input(bytes, size);
  explanation_text = explain_json(input);
  output_bytes = run_lossless(std::string(input)).output;
}

EMSCRIPTEN_KEEPALIVE const char* lossless_web_output() { return output_bytes.data(); }
EMSCRIPTEN_KEEPALIVE size_t lossless_web_output_size() { return output_bytes.size(); }
EMSCRIPTEN_KEEPALIVE const char* lossless_web_explanation() { return explanation_text.data(); }
EMSCRIPTEN_KEEPALIVE size_t lossless_web_explanation_size() { return explanation_text.size(); }
}
