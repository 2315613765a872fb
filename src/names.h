// The one type every module speaks: a list of attribute names.
#pragma once

#include <string>
#include <vector>

// Attribute names are byte strings taken from the input unchanged. std::string
// compares them by unsigned byte value, a proper prefix first, which is the
// order the attribute list and the dependency keys rely on.
using name_list = std::vector<std::string>;
