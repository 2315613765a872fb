// The workbench's JSON members, in the order they are written; each is
// absent when the sections leave its section out.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "explain.h"

std::vector<std::pair<std::string, nlohmann::ordered_json>> workbench_json_members(const explanation& e);
