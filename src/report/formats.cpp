#include "formats.h"

namespace lossless {

const output_format* output_format_named(std::string_view name) {
  for (const output_format& f : output_formats)
    if (f.name == name) return &f;
  return nullptr;
}

std::vector<std::string> explaining_format_names() {
  std::vector<std::string> names;
  for (const output_format& f : output_formats)
    if (f.explains) names.emplace_back(f.name);
  return names;
}

std::vector<std::string> grading_format_names() {
  std::vector<std::string> names;
  for (const output_format& f : output_formats)
    if (f.grades) names.emplace_back(f.name);
  return names;
}

}  // namespace lossless
