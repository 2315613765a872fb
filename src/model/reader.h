// The input file format: sub-schema lines, an empty line, dependency lines.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "input_warnings.h"
#include "matrix.h"

namespace lossless {

// Fills m from the input's bytes: insert_halmaz for each sub-schema line,
// set_attr_ids once with the distinct sub-schema names sorted as strings,
// insert_fugg for each dependency line. Lines after the dependency section are not looked
// at. Answers the warnings in line order; a dependency-section line that is
// not a dependency is skipped with a warning. The warnings for textbook
// notation (notation_warnings.h) depend on names anywhere in the input, so
// they are decided once it is read and placed after the other warnings of
// their line. With dependency_lines, also
// answers there the line number (from 1) of each dependency given to m, in
// the order given.
std::vector<warning> read_decomposition(std::string_view bytes, matrix& m,
                                        std::vector<int64_t>* dependency_lines = nullptr);

// Rewrites bytes into the copy of its lines that the output starts with:
// a carriage return directly before a line feed is dropped, and a last line
// without a line feed gets one.
void make_line_copy(std::string& bytes);

}  // namespace lossless

// The reader's own operations, under the names the input format's
// description gives them.

// Splits a name text at every comma. Nothing is trimmed; k commas always give
// k + 1 names, empty ones included.
lossless::name_list feldolgoz_sor(std::string sor);

// The names before the first '-' of a dependency line (the whole line when
// it has none).
lossless::name_list feldolgoz_baloldal(std::string sor);

// The names after the first '>' of a dependency line (the whole line when it
// has none).
lossless::name_list feldolgoz_jobboldal(std::string sor);

// The same, reading line by line and nothing past the line that ends the
// dependency section. Warnings are dropped.
std::istream& operator>>(std::istream& in, matrix& m);
