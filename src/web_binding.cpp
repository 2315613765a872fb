// The web page's one way into the core: the input's bytes in, the
// explanation (JSON text, UTF-8) and the exact bytes `lossless` writes out.
// Both come from the same code as the command's, so the page and the command
// cannot disagree. The answers live in this module until the next run; the
// page copies them out of linear memory through the pointer and size.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "run.h"
#if __has_include("explain.h")
#include "explain.h"
#endif

namespace {

std::string output;
std::string explanation;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void lossless_web_run(const char* bytes, size_t size) {
  std::string_view input(bytes, size);
#if __has_include("explain.h")
  explanation = explain_json(input);
#else
  explanation = "{}";
#endif
  output = run_lossless(std::string(input)).output;
}

EMSCRIPTEN_KEEPALIVE const char* lossless_web_output() { return output.data(); }
EMSCRIPTEN_KEEPALIVE size_t lossless_web_output_size() { return output.size(); }
EMSCRIPTEN_KEEPALIVE const char* lossless_web_explanation() { return explanation.data(); }
EMSCRIPTEN_KEEPALIVE size_t lossless_web_explanation_size() { return explanation.size(); }
}
