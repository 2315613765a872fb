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

inline constexpr int64_t max_explained_cells = 1'100'000;
inline constexpr int64_t max_explained_rows = 2'000;
inline constexpr int64_t max_explained_columns = 2'000;
inline constexpr int64_t max_explained_dependency_names = 25'000;

// Empty when the input is within the limits, else the reason it is not
// explained, naming the first limit it passes: "too large to explain:
// 2,500,000 names on dependency lines, the limit is 25,000". Reads the
// bytes by the input format's rules (sub-schema lines up to the first empty
// line, then dependency lines up to the next, a line ending at a line feed
// with a carriage return before it dropped); counts rows and dependency
// names without storing them, and distinct names only up to the column
// limit, so a 50 MB input costs a scan and a few kilobytes.
std::string over_explain_limits(std::string_view input);

// The same reason from counts at hand (the model, once read).
std::string over_explain_limits(int64_t rows, int64_t columns, int64_t dependency_names);
