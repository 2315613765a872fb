// Generated input files for the differential test and the benchmark. Every
// generator is deterministic in its arguments, on every platform.
#pragma once

#include <cstdint>
#include <string>

namespace lossless {

class rng {
 public:
  explicit rng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  int32_t below(int32_t n) { return static_cast<int32_t>(next() % static_cast<uint64_t>(n)); }
  bool chance(int32_t percent) { return below(100) < percent; }

 private:
  uint64_t state_;
};

// Flavours of small decompositions, each aimed at one way to go wrong.
enum class family {
  random,
  chain,                 // a dependency chain in scrambled line order
  outside_names,         // dependencies name attributes that no sub-schema holds
  repeated_left_sides,   // few distinct left sides, so right sides merge
  empty_names,           // empty names in sub-schemas and dependencies
  duplicate_subschemas,  // equal sub-schema lines
  forward_chain,         // the chain with its arrows turned round
  dense,                 // long sub-schemas over few names, as dense_input
  dense_lossy,           // the same with "half" on every left side
  hub,                   // a line of sub-schemas sharing hub names, as hub_input
};
inline constexpr family all_families[] = {family::random,        family::chain,
                                          family::outside_names, family::repeated_left_sides,
                                          family::empty_names,   family::duplicate_subschemas,
                                          family::forward_chain, family::dense,
                                          family::dense_lossy,   family::hub};
const char* family_name(family f);

// A few sub-schemas over a handful of names, small enough for the reference.
std::string small_input(family f, rng& r);

// Sub-schemas a_i,a_i+1 and dependencies a_i+1->a_i: lossless, but every
// step of the chain needs the one before it.
std::string chain_input(int32_t subschemas);

// The same line with the arrows turned round: dependencies a_i->a_i+1, so
// the first row is the one that collects every name.
std::string forward_chain_input(int32_t subschemas);

// The shape of a dense input; the defaults are the benchmark's.
struct dense_shape {
  int32_t names = 40;
  int32_t per_row = 12;  // distinct names in a sub-schema, beside the one it covers
  int32_t left = 3;      // distinct names on a left side, beside "half"
  int32_t avoided = 0;   // the last names of the pool, never on a right side
  bool half = false;     // every other sub-schema and every left side hold "half"
  std::string prefix = "attribute_";
};
std::string dense_input(const dense_shape& shape, int32_t subschemas, uint64_t seed);

// Sub-schemas of 12 of 40 names, dependencies of 3 of them -> 1: lossless,
// and most rows reach every name within a few steps.
std::string dense_input(int32_t subschemas, uint64_t seed);

// As dense_input, but every left side also holds a name that only every
// other sub-schema has, and right sides avoid ten of the 40 names, so that
// no row can collect them all: lossy, after much work.
std::string dense_lossy_input(int32_t subschemas, uint64_t seed);

// Sub-schemas l_i,l_i+1,h_k along a line, each with one of `hubs` shared
// names; dependencies from a hub to a line name and from a line name to a
// hub. The final tableau is dense although the input is sparse.
std::string hub_input(int32_t subschemas, int32_t hubs, int32_t dependencies, uint64_t seed);

// Sub-schemas of 2 to 5 random names, dependencies with 1 to 2 names on the
// left and 1 to 2 on the right.
std::string random_input(int32_t subschemas, int32_t attributes, int32_t dependencies, uint64_t seed);

// Sub-schemas of exactly `names` random names (repeats allowed), every
// attribute in some sub-schema; dependencies as random_input's.
std::string random_input_of(int32_t subschemas, int32_t names, int32_t attributes, int32_t dependencies,
                            uint64_t seed);

// Each sub-schema holds three names, one of them often one of a few hubs;
// dependencies link neighbours, some of them keyed by a neighbour and a hub.
std::string sparse_input(int32_t subschemas, int32_t attributes, int32_t dependencies, uint64_t seed);

// Sub-schemas a_i,a_i+1,a_k (k random) and subschemas / 2 dependencies
// a_j->a_k between random names: the final tableau stays sparse.
std::string stays_sparse_input(int32_t subschemas, uint64_t seed);

// Long lines and many of them: the cost is mostly reading and copying.
std::string io_heavy_input(int32_t lines, int32_t names_per_line, uint64_t seed);

}  // namespace lossless
