// The reader's warnings: where a line was read by the format's rules as
// something other than what a typing slip probably meant. They never change
// what is read; the reader reports each line to this class as it reads it.
//
// Warnings are few on purpose: at most one per line and kind, and never two
// on one line about the same name. A clean textbook input gets none.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "message_name.h"
#include "names.h"

namespace lossless {

// What a warning's "did you mean" asks for, as data rather than words: on
// the warning's line, replace becomes with at each offset in at. The code
// that words the suggestion sets replace and with from the same values, and
// only when the sentence shows the suggestion whole; the reader then finds
// its places, with the line's own split into names, and drops a fix it
// finds nowhere.
struct line_fix {
  std::string replace;  // a whole name of the line, at every place it stands there, or the whole line
  std::string with;
  std::vector<int64_t> at;  // bytes from the line's start, ascending; the places never overlap
  bool operator==(const line_fix&) const = default;
};

struct warning {
  int64_t line;      // counted from 1; files may have more lines than int32_t counts
  std::string text;  // without the "lossless: FILE:LINE: warning: " prefix
  // Absent when the warning suggests nothing; `lossless` never prints it.
  std::optional<line_fix> fix = std::nullopt;
  bool operator==(const warning&) const = default;
};

class input_warnings {
 public:
  // Line 1, before it is read as anything.
  void first_line(std::string_view line);

  void subschema(int64_t line_number, std::string_view line, const std::vector<std::string_view>& names);

  // The empty line (or the end of input) that ends the sub-schemas; the
  // names with ids below subschema_names are the ones they hold.
  void end_of_subschemas(size_t subschema_count, name_id subschema_names);

  // A dependency-section line without '-' or '>'; it is skipped.
  void not_a_dependency(int64_t line_number);

  // id_of(side, i) answers the id of name i of a side (0 the left, 1 the
  // right); the caller knows the ids already, so no name is looked up again
  // here.
  void dependency(int64_t line_number, std::string_view line, const std::vector<std::string_view>& left,
                  const std::vector<std::string_view>& right,
                  const std::function<name_id(int side, size_t i)>& id_of);

  // rest: the bytes after the empty line that ended the dependencies, which
  // is line section_end; those lines are copied, never read.
  void unread_rest(int64_t section_end, std::string_view rest);

  // The warnings in line order: those of later (themselves in line order)
  // after the ones of their line, less each "is in no sub-schema" of a name
  // for which explained(id) is true.
  std::vector<warning> take(std::vector<warning> later, const std::function<bool(name_id)>& explained);

  // Ends each "is in no sub-schema" with "; did you mean NAME?" when a
  // sub-schema name is near it (near_names.h): 'Author_name' beside
  // Authorname; the warning's fix is then that name in place of NAME.
  void suggest_near_names(const name_table& names);

 private:
  void add(int64_t line_number, std::string text) { warnings_.push_back({line_number, std::move(text)}); }
  // The first time a distinct name with a blank at either end is seen;
  // answers whether it warned.
  bool untrimmed_name(int64_t line_number, std::string_view name);

  struct outside_name {
    size_t warning;  // its index in warnings_
    name_id id;
  };

  std::vector<warning> warnings_;
  std::vector<outside_name> outside_;
  name_id subschema_names_ = 0;
  std::unordered_set<std::string> untrimmed_seen_;
};

}  // namespace lossless
