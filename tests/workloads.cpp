#include "workloads.h"

#include <algorithm>
#include <vector>

namespace lossless {

uint64_t rng::next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

const char* family_name(family f) {
  switch (f) {
    case family::random:
      return "random";
    case family::chain:
      return "chain";
    case family::outside_names:
      return "outside_names";
    case family::repeated_left_sides:
      return "repeated_left_sides";
    case family::empty_names:
      return "empty_names";
    case family::duplicate_subschemas:
      return "duplicate_subschemas";
    case family::forward_chain:
      return "forward_chain";
    case family::dense:
      return "dense";
    case family::dense_lossy:
      return "dense_lossy";
    case family::hub:
      return "hub";
  }
  return "?";
}

namespace {

std::string name(int32_t i) { return "a" + std::to_string(i); }

std::string name_text(rng& r, const std::vector<std::string>& pool, int32_t min_names, int32_t max_names) {
  std::string text;
  for (int32_t k = min_names + r.below(max_names - min_names + 1); k > 0; --k) {
    text += pool[r.below(static_cast<int32_t>(pool.size()))];
    if (k > 1) text += ',';
  }
  return text;
}

}  // namespace

std::string small_input(family f, rng& r) {
  if (f == family::dense || f == family::dense_lossy) {
    dense_shape shape;
    shape.names = 2 + r.below(6);
    shape.per_row = 1 + r.below(std::min(3, shape.names));
    shape.left = 1 + r.below(std::min(2, shape.names));
    shape.avoided = f == family::dense_lossy ? r.below(2) : 0;
    shape.half = f == family::dense_lossy;
    shape.prefix = "N";
    return dense_input(shape, 1 + r.below(7), r.next());
  }
  if (f == family::hub) return hub_input(1 + r.below(7), 1 + r.below(3), r.below(10), r.next());
  const int32_t alphabet = 2 + r.below(6);
  std::vector<std::string> pool;
  for (int32_t i = 0; i < alphabet; ++i) pool.push_back(std::string(1, static_cast<char>('A' + i)));
  std::vector<std::string> dependency_pool = pool;
  if (f == family::outside_names) dependency_pool.insert(dependency_pool.end(), {"X", "Y"});
  if (f == family::empty_names) {
    pool.push_back("");
    dependency_pool.push_back("");
  }

  std::string text;
  const int32_t subschemas = 1 + r.below(6);
  std::vector<std::string> lines;
  for (int32_t i = 0; i < subschemas; ++i) {
    std::string line = name_text(r, pool, 1, 4);
    if (line.empty()) line = ",";  // an empty line would end the section
    if (f == family::duplicate_subschemas && !lines.empty() && r.chance(50))
      line = lines[r.below(static_cast<int32_t>(lines.size()))];
    lines.push_back(line);
    text += line + "\n";
  }
  text += "\n";

  if (f == family::chain || f == family::forward_chain) {
    std::vector<std::string> deps;
    for (int32_t i = 0; i + 1 < alphabet; ++i)
      deps.push_back(f == family::chain ? pool[i + 1] + "->" + pool[i] : pool[i] + "->" + pool[i + 1]);
    for (size_t i = deps.size(); i > 1; --i) std::swap(deps[i - 1], deps[r.below(static_cast<int32_t>(i))]);
    for (const std::string& d : deps) text += d + "\n";
    return text;
  }
  std::vector<std::string> left_sides;
  for (int32_t k = 0; k < 2; ++k) left_sides.push_back(name_text(r, dependency_pool, 1, 2));
  for (int32_t k = r.below(9); k > 0; --k) {
    std::string left =
        f == family::repeated_left_sides ? left_sides[r.below(2)] : name_text(r, dependency_pool, 1, 3);
    text += left + "->" + name_text(r, dependency_pool, 1, 3) + "\n";
  }
  return text;
}

std::string chain_input(int32_t subschemas) {
  std::string text;
  for (int32_t i = 0; i < subschemas; ++i) text += name(i) + "," + name(i + 1) + "\n";
  text += "\n";
  for (int32_t i = 0; i < subschemas; ++i) text += name(i + 1) + "->" + name(i) + "\n";
  return text;
}

std::string forward_chain_input(int32_t subschemas) {
  std::string text;
  for (int32_t i = 0; i < subschemas; ++i) text += name(i) + "," + name(i + 1) + "\n";
  text += "\n";
  for (int32_t i = 0; i < subschemas; ++i) text += name(i) + "->" + name(i + 1) + "\n";
  return text;
}

namespace {

// Distinct names drawn from pool[0..limit).
std::string distinct_names(rng& r, const std::vector<std::string>& pool, int32_t limit, int32_t count) {
  std::vector<int32_t> picked;
  while (static_cast<int32_t>(picked.size()) < count) {
    int32_t k = r.below(limit);
    if (std::find(picked.begin(), picked.end(), k) == picked.end()) picked.push_back(k);
  }
  std::string text;
  for (int32_t k : picked) text += (text.empty() ? "" : ",") + pool[k];
  return text;
}

}  // namespace

std::string dense_input(const dense_shape& shape, int32_t subschemas, uint64_t seed) {
  rng r(seed);
  std::vector<std::string> pool;
  for (int32_t i = 0; i < shape.names; ++i) pool.push_back(shape.prefix + std::to_string(i));
  std::string text;
  for (int32_t i = 0; i < subschemas; ++i) {
    // Every name in some sub-schema, whatever the draw.
    text += (i < shape.names ? pool[i] + "," : "") + distinct_names(r, pool, shape.names, shape.per_row);
    if (shape.half && i % 2 == 0) text += ",half";
    text += "\n";
  }
  text += "\n";
  for (int32_t i = 0; i < subschemas; ++i) {
    text += distinct_names(r, pool, shape.names, shape.left) + (shape.half ? ",half->" : "->");
    text += pool[r.below(shape.names - shape.avoided)] + "\n";
  }
  return text;
}

std::string dense_input(int32_t subschemas, uint64_t seed) {
  return dense_input(dense_shape{}, subschemas, seed);
}

std::string dense_lossy_input(int32_t subschemas, uint64_t seed) {
  return dense_input(dense_shape{.avoided = 10, .half = true}, subschemas, seed);
}

std::string hub_input(int32_t subschemas, int32_t hubs, int32_t dependencies, uint64_t seed) {
  rng r(seed);
  auto line = [](int32_t i) { return "l" + std::to_string(i); };
  auto hub = [](int32_t i) { return "h" + std::to_string(i); };
  std::string text;
  for (int32_t i = 0; i < subschemas; ++i)
    text += line(i) + "," + line(i + 1) + "," + hub(i < hubs ? i : r.below(hubs)) + "\n";
  text += "\n";
  for (int32_t i = 0; i < dependencies; ++i) {
    const std::string h = hub(r.below(hubs)), l = line(r.below(subschemas + 1));
    text += i % 2 ? h + "->" + l + "\n" : l + "->" + h + "\n";
  }
  return text;
}

std::string random_input(int32_t subschemas, int32_t attributes, int32_t dependencies, uint64_t seed) {
  rng r(seed);
  std::vector<std::string> pool;
  for (int32_t i = 0; i < attributes; ++i) pool.push_back(name(i));
  std::string text;
  // Every attribute in some sub-schema, so that the columns are the same
  // whatever the draw.
  for (int32_t i = 0; i < subschemas; ++i)
    text += name_text(r, pool, 2, 5) + "," + pool[i % attributes] + "\n";
  text += "\n";
  for (int32_t i = 0; i < dependencies; ++i)
    text += name_text(r, pool, 1, 2) + "->" + name_text(r, pool, 1, 2) + "\n";
  return text;
}

std::string random_input_of(int32_t subschemas, int32_t names, int32_t attributes, int32_t dependencies,
                            uint64_t seed) {
  rng r(seed);
  std::vector<std::string> pool;
  for (int32_t i = 0; i < attributes; ++i) pool.push_back(name(i));
  std::string text;
  for (int32_t i = 0; i < subschemas; ++i) {
    text += pool[i % attributes];
    if (names > 1) text += "," + name_text(r, pool, names - 1, names - 1);
    text += "\n";
  }
  text += "\n";
  for (int32_t i = 0; i < dependencies; ++i)
    text += name_text(r, pool, 1, 2) + "->" + name_text(r, pool, 1, 2) + "\n";
  return text;
}

std::string sparse_input(int32_t subschemas, int32_t attributes, int32_t dependencies, uint64_t seed) {
  rng r(seed);
  const int32_t hubs = 8;
  std::string text;
  // Sub-schema i covers a_i, so that every attribute has a column.
  for (int32_t i = 0; i < subschemas; ++i) {
    int32_t a = i % attributes, b = r.below(attributes);
    int32_t c = r.chance(50) ? r.below(hubs) : r.below(attributes);
    text += name(a) + "," + name(b) + "," + name(c) + "\n";
  }
  text += "\n";
  // Hubs appear on the left only beside a local name, as in a composite
  // key, so that the rows they share need not all agree.
  for (int32_t i = 0; i < dependencies; ++i) {
    int32_t a = r.below(attributes);
    std::string left = name(a);
    if (r.chance(30)) left += "," + name(r.below(hubs));
    text += left + "->" + name((a + 1 + r.below(3)) % attributes) + "\n";
  }
  return text;
}

std::string stays_sparse_input(int32_t subschemas, uint64_t seed) {
  rng r(seed);
  std::string text;
  for (int32_t i = 0; i < subschemas; ++i)
    text += name(i) + "," + name(i + 1) + "," + name(r.below(subschemas + 1)) + "\n";
  text += "\n";
  for (int32_t i = 0; i < subschemas / 2; ++i)
    text += name(r.below(subschemas + 1)) + "->" + name(r.below(subschemas + 1)) + "\n";
  return text;
}

std::string io_heavy_input(int32_t lines, int32_t names_per_line, uint64_t seed) {
  rng r(seed);
  const int32_t attributes = lines;
  std::string text;
  text.reserve(static_cast<size_t>(lines) * names_per_line * 20);
  auto long_name = [&](int32_t i) { return "attr_" + std::to_string(i); };
  for (int32_t i = 0; i < lines; ++i) {
    for (int32_t k = 0; k < names_per_line; ++k) {
      if (k) text += ',';
      text += long_name(r.below(attributes));
    }
    text += '\n';
  }
  text += '\n';
  for (int32_t i = 0; i < lines; ++i) {
    text += long_name(r.below(attributes)) + "," + long_name(r.below(attributes)) + "->" +
            long_name(r.below(attributes)) + "," + long_name(r.below(attributes)) + "\n";
  }
  return text;
}

}  // namespace lossless
