// The formats an explanation and a grading are written in, named by one
// table that the command line, its usage and help texts, its error
// messages and the tests of the docs all read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lossless {

enum class explain_format { text, markdown, latex, json, html };

struct output_format {
  std::string_view name;                   // as --format writes it
  std::optional<explain_format> explains;  // the explanation's format, or nullopt: grading only
  bool grades;                             // whether --grade writes it
  std::string_view help;                   // said after the name in --help, or empty
  std::string_view grade_help;             // what --grade writes in it, said in --help, or empty
};

// Every value of --format, in the order the usage, the help and the
// messages list them. The first is the default of both kinds of run.
inline constexpr output_format output_formats[] = {
    {"text", explain_format::text, true, "(the default)", ""},
    {"markdown", explain_format::markdown, false, "", ""},
    {"latex", explain_format::latex, false, "", ""},
    {"json", explain_format::json, true, "(one object per line, one line per FILE, each with its \"file\")",
     "gives one object per file"},
    {"html", explain_format::html, false, "(a fragment to insert into a page, UTF-8)", ""},
    {"csv", std::nullopt, true, "", "a row per file for a gradebook"},
};
static_assert(output_formats[0].explains && output_formats[0].grades);

// The row named name, or nullptr.
const output_format* output_format_named(std::string_view name);

// The names of the formats that explain, or of those that grade.
std::vector<std::string> explaining_format_names();
std::vector<std::string> grading_format_names();

}  // namespace lossless
