#include "explain_sections.h"

namespace lossless {

std::optional<explain_sections> sections_named(std::string_view list, std::string* unknown) {
  explain_sections chosen = explain_sections::none();
  unknown->clear();
  if (list.empty()) return std::nullopt;
  while (true) {
    const size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    const explain_section_name* section = nullptr;
    for (const explain_section_name& s : explain_section_names)
      if (s.name == name) section = &s;
    if (!section) {
      *unknown = name;
      return std::nullopt;
    }
    section->flag(chosen) = true;
    if (comma == std::string_view::npos) return chosen;
    list.remove_prefix(comma + 1);
  }
}

std::vector<std::string> section_names() {
  std::vector<std::string> names;
  for (const explain_section_name& s : explain_section_names) names.emplace_back(s.name);
  return names;
}

}  // namespace lossless
