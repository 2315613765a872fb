// Generated input files for the differential test and the benchmark. Every
// generator is deterministic in its arguments, on every platform.
#pragma once

#include <cstdint>
#include <string>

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
};
inline constexpr family all_families[] = {family::random,        family::chain,
                                          family::outside_names, family::repeated_left_sides,
                                          family::empty_names,   family::duplicate_subschemas};
const char* family_name(family f);

// A few sub-schemas over a handful of names, small enough for the reference.
std::string small_input(family f, rng& r);

// Sub-schemas a_i,a_i+1 and dependencies a_i+1->a_i: lossless, but every
// step of the chain needs the one before it.
std::string chain_input(int32_t subschemas);

// Sub-schemas of 2 to 5 random names, dependencies with 1 to 2 names on the
// left and 1 to 2 on the right.
std::string random_input(int32_t subschemas, int32_t attributes, int32_t dependencies, uint64_t seed);

// Each sub-schema holds three names, one of them often one of a few hubs;
// dependencies link neighbours, some of them keyed by a neighbour and a hub.
std::string sparse_input(int32_t subschemas, int32_t attributes, int32_t dependencies, uint64_t seed);

// Long lines and many of them: the cost is mostly reading and copying.
std::string io_heavy_input(int32_t lines, int32_t names_per_line, uint64_t seed);
