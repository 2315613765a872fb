#include "nfc.h"

#include <gtest/gtest.h>

namespace lossless {
namespace {

struct nfc_case {
  const char* name;
  std::string text;
  std::optional<std::string> expected;  // nothing: the text is kept as it is
};

const nfc_case nfc_cases[] = {
    // Nothing to do.
    {"ascii", "R(A,B)\nA -> B\n", std::nullopt},
    {"already composed", "N\xC3\xA9v", std::nullopt},
    {"empty", "", std::nullopt},
    // Composed.
    {"e and a combining acute", "Ne\xCC\x81v", "N\xC3\xA9v"},
    {"o and a combining double acute", "fu\xCC\x88ggo\xCC\x8B", "f\xC3\xBCgg\xC5\x91"},
    {"Hangul jamo", "\xE1\x84\x80\xE1\x85\xA1", "\xEA\xB0\x80"},
    {"line breaks kept", "e\xCC\x81\r\n\ne\xCC\x81", "\xC3\xA9\r\n\n\xC3\xA9"},
    // Left to the byte-wise reading.
    {"Latin-1 byte", "N\xE9v e\xCC\x81", std::nullopt},
    {"cut sequence", "e\xCC\x81\xC3", std::nullopt},
    {"overlong slash", "e\xCC\x81\xC0\xAF", std::nullopt},
    {"surrogate", "e\xCC\x81\xED\xA0\x80", std::nullopt},
    {"past U+10FFFF", "e\xCC\x81\xF4\x90\x80\x80", std::nullopt},
    {"NUL byte", std::string("e\xCC\x81\0x", 5), std::nullopt},
};

TEST(Nfc, ComposesValidUtf8AndKeepsTheRest) {
  for (const nfc_case& c : nfc_cases) EXPECT_EQ(to_nfc(c.text), c.expected) << c.name;
}

TEST(Nfc, MayNeedNfcOnlyForValidUtf8BeyondAscii) {
  EXPECT_FALSE(may_need_nfc("A -> B"));
  EXPECT_TRUE(may_need_nfc("N\xC3\xA9v"));
  EXPECT_TRUE(may_need_nfc("\xF0\x9F\x98\x80"));
  EXPECT_FALSE(may_need_nfc("N\xE9v"));
}

}  // namespace
}  // namespace lossless
