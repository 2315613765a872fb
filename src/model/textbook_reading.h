// An exercise as people copy it from a book or a course page, rewritten in
// the input format so that everything after reading is the same code:
//
// - relation headers: R(A,B,C), R1 (A, B), R = (A,B,C), R = {A,B,C},
//   several on a line, or a set of them: D = {R1(A,B), R2(B,C)};
// - sets in braces or parentheses, names separated by commas, semicolons or
//   blanks, trimmed; names run together (AB) split into letters when the
//   exercise is written in capital letters (a letter with digits or primes,
//   A1 or B', is one letter);
// - arrows ->, -->, =>, →, ⟶, ⇒, with or without blanks; several
//   dependencies on a line, each with its own arrow; F = {...} or F: ...
//   before the list, the list across lines inside braces;
// - a line that is a heading only ("Dependencies:") is passed over;
// - the empty line between the sub-schemas and the dependencies may be
//   missing, since a dependency has an arrow;
// - a first header followed by its parts (R(A,B,C,D) then R1(A,B) and
//   R2(B,C,D), or parts in a set, or parts in a later paragraph) names the
//   whole relation: it declares the attributes and is no row, since as a row
//   it would make every such decomposition lossless;
// - the exercise ends at the first answer line (a claim word, or a slip
//   for one, and ':'), or after the dependencies and an empty line at the
//   first line that is neither a dependency nor a relation header; what
//   follows is the rest, as in the input format.
//
// Invariant: the reading is clean (no warnings) only when input_text reads
// in the input format without a warning of its own; it then holds exactly
// the sub-schemas and dependencies read, each in the order written. A
// reading that is not clean is never used in place of the exact one, so its
// warnings serve as hints.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input_warnings.h"
#include "matrix.h"

namespace lossless {

struct textbook_reading {
  // The input format: sub-schema lines, an empty line, dependency lines.
  std::string input_text;
  std::string relation;                // the name of a whole relation declared, "" when none
  std::vector<std::string> row_names;  // per sub-schema, the name its header gave it or ""
  std::vector<int64_t> row_lines;      // per sub-schema, the line (from 1) it was read from
  std::vector<int64_t> dependency_lines;
  // The first line of what follows the exercise; one past the last line
  // when nothing does.
  int64_t rest_line = 1;
  std::vector<std::string> notes;  // where another reading was plausible: which one was taken
  std::vector<warning> warnings;   // in line order
  // Whether the exercise holds a sign of textbook notation (a header or a
  // set in braces or parentheses, an arrow other than ->, F = ...), so
  // that its warnings, when it is not clean, say what to mend.
  bool textbook_signs = false;

  bool clean() const { return warnings.empty(); }
};

// Throws std::bad_alloc as the reader does. With into, the check that
// input_text reads cleanly leaves what it read there (the caller then needs
// not read it again); into must be a newly made matrix.
textbook_reading read_textbook(std::string_view bytes, matrix* into = nullptr);

}  // namespace lossless
