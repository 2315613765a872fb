#include "message_name.h"

#include <gtest/gtest.h>

namespace lossless {

namespace {

std::string times(std::string_view piece, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += piece;
  return out;
}

struct shown_case {
  const char* what;
  std::string name;
  std::string shown;   // shown_name
  std::string quoted;  // quoted_name
};

const std::string head(48, 'a');

const shown_case shown_cases[] = {
    // Whole up to the limit.
    {"short", "AB", "AB", "'AB'"},
    {"empty", "", "", "''"},
    {"exactly at the limit", std::string(64, 'a'), std::string(64, 'a'), "'" + std::string(64, 'a') + "'"},
    {"control bytes at the limit are all shown", std::string(64, '\x01'), times("\\x01", 64),
     "'" + times("\\x01", 64) + "'"},
    {"bytes from 0x80 as they are", "caf\xc3\xa9\xff", "caf\xc3\xa9\xff", "'caf\xc3\xa9\xff'"},

    // Past it, the first 48 bytes and the length.
    {"one byte over", std::string(65, 'a'), head + "... (65 bytes)", "'" + head + "...' (65 bytes)"},
    {"control bytes are cut by bytes, then shown", std::string(70, '\x1f'),
     times("\\x1f", 48) + "... (70 bytes)", "'" + times("\\x1f", 48) + "...' (70 bytes)"},
    {"thousands", std::string(1'234'567, 'N'), std::string(48, 'N') + "... (1,234,567 bytes)",
     "'" + std::string(48, 'N') + "...' (1,234,567 bytes)"},

    // Former bugs: a cut inside a UTF-8 sequence left half a character.
    {"cut inside a two-byte sequence", std::string(47, 'a') + times("\xc3\xa9", 20),
     std::string(47, 'a') + "... (87 bytes)", "'" + std::string(47, 'a') + "...' (87 bytes)"},
    {"cut after the second byte of three", std::string(46, 'a') + times("\xe2\x82\xac", 10),
     std::string(46, 'a') + "... (76 bytes)", "'" + std::string(46, 'a') + "...' (76 bytes)"},
    {"cut after the first byte of four", std::string(47, 'a') + times("\xf0\x9f\x98\x80", 5),
     std::string(47, 'a') + "... (67 bytes)", "'" + std::string(47, 'a') + "...' (67 bytes)"},
    {"cut after the third byte of four", std::string(45, 'a') + times("\xf0\x9f\x98\x80", 5),
     std::string(45, 'a') + "... (65 bytes)", "'" + std::string(45, 'a') + "...' (65 bytes)"},
    {"a sequence that ends at the cut is kept", std::string(46, 'a') + "\xc3\xa9" + std::string(20, 'b'),
     std::string(46, 'a') + "\xc3\xa9... (68 bytes)", "'" + std::string(46, 'a') + "\xc3\xa9...' (68 bytes)"},
    {"stray continuation bytes are cut where they stand", std::string(70, '\x80'),
     std::string(48, '\x80') + "... (70 bytes)", "'" + std::string(48, '\x80') + "...' (70 bytes)"},
    {"a lead byte without its sequence is cut where it stands",
     std::string(47, 'a') + "\xc3" + std::string(20, 'b'), std::string(47, 'a') + "\xc3" + "... (68 bytes)",
     "'" + std::string(47, 'a') + "\xc3...' (68 bytes)"},
};

TEST(MessageName, ShownAndQuoted) {
  for (const shown_case& c : shown_cases) {
    EXPECT_EQ(shown_name(c.name), c.shown) << c.what;
    EXPECT_EQ(quoted_name(c.name), c.quoted) << c.what;
  }
}

TEST(MessageName, PrintableEscapesOnlyControlBytes) {
  EXPECT_EQ(printable_name(std::string("a\0b\t\x1f\x20\x7f", 7)), "a\\x00b\\x09\\x1f \x7f");
}

}  // namespace

}  // namespace lossless
