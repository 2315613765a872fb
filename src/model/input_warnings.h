// The reader's warnings: where a line was read by the format's rules as
// something other than what a typing slip probably meant. They never change
// what is read; the reader reports each line to this class as it reads it.
//
// Warnings are few on purpose: at most one per line and kind, and never two
// on one line about the same name. A clean textbook input gets none.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct warning {
  int64_t line;      // counted from 1; files may have more lines than int32_t counts
  std::string text;  // without the "lossless: FILE:LINE: warning: " prefix
  bool operator==(const warning&) const = default;
};

class input_warnings {
 public:
  // Line 1, before it is read as anything.
  void first_line(std::string_view line);

  void subschema(int64_t line_number, std::string_view line, const std::vector<std::string_view>& names);

  // The empty line (or the end of input) that ends the sub-schemas.
  void end_of_subschemas(size_t subschema_count);

  // A dependency-section line without '-' or '>'; it is skipped.
  void not_a_dependency(int64_t line_number);

  // in_subschema(side, i) tells whether name i of a side (0 the left, 1 the
  // right) is held by some sub-schema; the caller knows the names' ids
  // already, so no name is looked up again here.
  void dependency(int64_t line_number, std::string_view line, const std::vector<std::string_view>& left,
                  const std::vector<std::string_view>& right,
                  const std::function<bool(int side, size_t i)>& in_subschema);

  // rest: the bytes after the empty line that ended the dependencies, which
  // is line section_end; those lines are copied, never read.
  void unread_rest(int64_t section_end, std::string_view rest);

  std::vector<warning> take() { return std::move(warnings_); }

 private:
  void add(int64_t line_number, std::string text) { warnings_.push_back({line_number, std::move(text)}); }
  // The first time a distinct name with a blank at either end is seen;
  // answers whether it warned.
  bool untrimmed_name(int64_t line_number, std::string_view name);

  std::vector<warning> warnings_;
  std::unordered_set<std::string> untrimmed_seen_;
};

// A name or text as a warning shows it: bytes below 0x20 as \xNN.
std::string printable_name(std::string_view name);
