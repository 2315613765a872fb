// The document every human format is written from: headings, paragraphs,
// lists and tableaux, with cells and sentences already in the target's
// markup (names escaped, symbols as a and b with a number). The join's
// blocks are made in explain_format.cpp, the workbench's in
// workbench_blocks.cpp.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "answered.h"
#include "sentences.h"
#include "text_join.h"

struct heading {
  std::string title;
};
struct paragraph {
  std::string text;
};
struct item_list {
  std::vector<std::string> items;
};
struct table {
  std::vector<std::string> header;             // the row label's column first
  std::vector<std::vector<std::string>> rows;  // the same width as header
  size_t attributes;                           // columns after the label that are the attribute list
};
// Lines shown as they stand, in a fixed-width font: a ready input file.
// Raw bytes; each format makes them readable and escapes them itself.
struct code_block {
  std::vector<std::string> lines;
};
using block = std::variant<heading, paragraph, item_list, table, code_block>;

struct style {
  show_name name;                         // a name, quoted when needed (person_name)
  std::string (*text)(std::string_view);  // a whole text, such as a warning
  std::string (*symbol)(int32_t);
  std::string arrow;
  std::string verdict;
  std::string open_set = "{", close_set = "}";
};

// Row or column indexes counted from 1, as people number them.
std::string numbers_text(const std::vector<int32_t>& indexes);
// Columns as names joined by a comma and a blank; set_text within the
// style's braces.
std::string columns_text(const explanation& e, const std::vector<int32_t>& columns, const style& st);
std::string set_text(const explanation& e, const std::vector<int32_t>& columns, const style& st);

// Appends "Your answer", when the input has an answer section.
void answer_blocks(const answered& x, const style& st, std::vector<block>& doc);
// Appends the sections of the workbench that e.sections asks for.
void workbench_blocks(const explanation& e, const style& st, std::vector<block>& doc);
