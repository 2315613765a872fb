#include "answer_phrases.h"

namespace lossless {

std::string say(answer_phrase id, std::initializer_list<blank> blanks, answer_catalog catalog) {
  return fill(catalog[static_cast<size_t>(id)].pattern, blanks);
}

}  // namespace lossless
