// The sizes past which an input is not explained, and the check of an
// input's bytes against them before it is read. Inputs beyond these are
// refused, so that an explanation never runs for hours; up to 1,000 rows
// by 1,000 columns everything is explained within seconds. Columns count
// the names that no sub-schema holds too; the names on the dependency lines
// bound the work of the preservation test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "utf8_names.h"

namespace lossless {

inline constexpr int64_t max_explained_cells = 1'100'000;
inline constexpr int64_t max_explained_rows = 2'000;
inline constexpr int64_t max_explained_columns = 2'000;
inline constexpr int64_t max_explained_dependency_names = 25'000;
// Names count by their bytes too, since JSON and the designs' input files
// show every name whole, once per place it stands in (a 100 MB name would
// fill 2 GB of JSON). The bytes of the distinct names, and the rows times
// them, may reach what the column and cell limits give names of
// max_shown_name_bytes (128,000 and 70,400,000), so an input whose names
// are no longer than that is never refused for them.
inline constexpr int64_t max_explained_name_bytes =
    max_explained_columns * static_cast<int64_t>(max_shown_name_bytes);
inline constexpr int64_t max_explained_row_name_bytes =
    max_explained_cells * static_cast<int64_t>(max_shown_name_bytes);

// Empty when the input is within the limits, else the reason it is not
// explained, naming the first limit it passes: "too large to explain:
// 2,500,000 names on dependency lines, the limit is 25,000". Reads the
// bytes by the input format's rules (sub-schema lines up to the first empty
// line, then dependency lines up to the next, a line ending at a line feed
// with a carriage return before it dropped); counts rows and dependency
// names without storing them, and distinct names and their bytes only up
// to the column limit, so a 50 MB input costs a scan and a few kilobytes.
// The names' bytes are checked after the other limits.
std::string over_explain_limits(std::string_view input);

// The same reason from counts at hand (the model, once read).
std::string over_explain_limits(int64_t rows, int64_t columns, int64_t dependency_names);

// The reason from the names' bytes: name_bytes, those of the distinct
// names (each counted once, the names that no sub-schema holds too), and
// rows times them. "too large to explain: 104,857,600 bytes of names, the
// limit is 128,000".
std::string over_name_byte_limits(int64_t rows, int64_t name_bytes);

}  // namespace lossless
