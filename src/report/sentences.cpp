#include "sentences.h"

namespace lossless {

std::string names_text(const name_list& names, const show_name& show) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + show(names[i]);
  return text;
}

std::string dependency_number(int32_t d) { return "(" + std::to_string(d + 1) + ")"; }

std::string dependency_text(const explained_dependency& d, const show_name& show, std::string_view arrow) {
  return names_text(d.left, show) + std::string(arrow) + names_text(d.right, show);
}

std::string verdict_word(const explanation& e) {
  return e.lossless ? "vesztes\xc3\xa9gmentes" : "nem vesztes\xc3\xa9gmentes";
}

std::string counterexample_text(const explanation& e, std::string_view a) {
  const std::string sym(a);
  if (e.lossless) return "";
  if (e.rows.empty()) return "There are no sub-schemas, so no row can hold only " + sym + ".";
  if (!e.counterexample_checked) return "";
  return "Read the final tableau as a relation r, one tuple per row and one value per symbol. r satisfies "
         "every dependency, and its projection onto each sub-schema holds the tuple that is " +
         sym +
         " throughout, taken from the sub-schema's own row; so the join of the projections holds the tuple "
         "that is " +
         sym + " in every attribute. No tuple of r is " + sym +
         " in every attribute, so the join of the projections is more than r: the decomposition loses "
         "information.";
}

std::string preservation_text(const explanation& e, const show_name& show, std::string_view arrow) {
  if (e.dependencies.empty()) return "There are no dependencies, so there is nothing to preserve.";
  if (e.not_preserved.empty())
    return "The dependencies are preserved: the dependencies that hold within the sub-schemas imply every "
           "dependency line.";
  std::string text =
      "The dependencies are not preserved: the dependencies that hold within the sub-schemas do not imply ";
  for (size_t k = 0; k < e.not_preserved.size(); ++k) {
    const explained_dependency& d = e.dependencies[e.not_preserved[k]];
    if (k) text += k + 1 == e.not_preserved.size() ? " or " : ", ";
    text += dependency_number(e.not_preserved[k]) + " " + dependency_text(d, show, arrow) + " (line " +
            std::to_string(d.line) + ")";
  }
  return text + ".";
}

std::string key_text(const explanation& e, const show_name& show) {
  if (e.attributes == 0) return "The attribute list is empty, so the empty set is its only key.";
  if (!e.key_checked) return "";
  name_list key;
  for (int32_t c : e.key) key.push_back(e.columns[c]);
  std::string text = "A minimal key: " + names_text(key, show) +
                     ". Its closure under the dependencies holds every attribute, and none of its names can "
                     "be left out.";
  if (e.lossless) return text;
  if (e.key_makes_lossless) {
    text += " Adding " + names_text(key, show) + " as one more sub-schema makes the decomposition lossless.";
  } else {
    // A key is sure to help only when the dependencies are preserved; when
    // they are, explain() has found it to help.
    text += " Adding " + names_text(key, show) +
            " as one more sub-schema does not make the decomposition lossless: a key is sure to do so only "
            "when the dependencies are preserved, and here they are not.";
  }
  return text;
}

}  // namespace lossless
