#include "json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace lossless {

namespace {

std::string escaped(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

struct escape_case {
  const char* what;
  std::string text, json;
};

const escape_case escape_cases[] = {
    {"empty", "", "\"\""},
    {"plain ASCII", "A_b 1", "\"A_b 1\""},
    {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
    {"the letter escapes", "\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
    {"NUL and the unit separator in lower-case hex", std::string("\0\x1f\x1b", 3),
     "\"\\u0000\\u001f\\u001b\""},
    {"vertical tab has no letter", "\v", "\"\\u000b\""},
    {"slash and DEL stay", "/\x7f", "\"/\x7f\""},
    {"UTF-8 stays", "\xc3\xa9\xef\x9f\xbf\xf0\x9f\x98\x80", "\"\xc3\xa9\xef\x9f\xbf\xf0\x9f\x98\x80\""},
    {"escapes between plain runs", "ab\ncd\"", "\"ab\\ncd\\\"\""},
};

TEST(JsonWriter, Escapes) {
  for (const escape_case& c : escape_cases) EXPECT_EQ(escaped(c.text), c.json) << c.what;
}

// The bytes of nlohmann/json's dump, which the goldens were written with,
// for every ASCII byte alone and among others.
TEST(JsonWriter, EscapesAsNlohmannDumps) {
  std::string all;
  for (int c = 0; c < 0x80; ++c) {
    const std::string one(1, static_cast<char>(c));
    EXPECT_EQ(escaped(one), nlohmann::json(one).dump()) << c;
    all += "x" + one;
  }
  EXPECT_EQ(escaped(all), nlohmann::json(all).dump());
}

struct structure_case {
  const char* what;
  void (*write)(json_writer&);
  std::string json;
};

const structure_case structure_cases[] = {
    {"empty object", [](json_writer& w) { w.open_object().close_object(); }, "{}"},
    {"empty array", [](json_writer& w) { w.open_array().close_array(); }, "[]"},
    {"scalars in an array",
     [](json_writer& w) {
       w.open_array().null().boolean(true).boolean(false).number(-7).string("s").close_array();
     },
     "[null,true,false,-7,\"s\"]"},
    {"the extreme integers",
     [](json_writer& w) {
       w.open_array().number(std::numeric_limits<int64_t>::min()).number(std::numeric_limits<int64_t>::max());
       w.close_array();
     },
     "[-9223372036854775808,9223372036854775807]"},
    {"members, nested, and empty containers after a key",
     [](json_writer& w) {
       w.open_object().key("a").number(1).key("b").open_array().close_array().key("c").open_object();
       w.close_object().key("d").open_array().open_object().key("e").null().close_object().open_array();
       w.close_array().close_array().close_object();
     },
     "{\"a\":1,\"b\":[],\"c\":{},\"d\":[{\"e\":null},[]]}"},
    {"keys are escaped", [](json_writer& w) { w.open_object().key("a\"\n").number(0).close_object(); },
     "{\"a\\\"\\n\":0}"},
    {"numbers of a range",
     [](json_writer& w) {
       w.numbers(std::vector<int32_t>{3, -1, 0});
     },
     "[3,-1,0]"},
    {"numbers of an empty range", [](json_writer& w) { w.numbers(std::vector<int64_t>{}); }, "[]"},
    {"arrays side by side",
     [](json_writer& w) {
       w.open_array().numbers(std::vector<int>{1}).numbers(std::vector<int>{}).close_array();
     },
     "[[1],[]]"},
};

TEST(JsonWriter, Structure) {
  for (const structure_case& c : structure_cases) {
    json_writer w;
    c.write(w);
    const std::string text = w.take();
    EXPECT_EQ(text, c.json) << c.what;
    EXPECT_EQ(text, nlohmann::ordered_json::parse(text).dump()) << c.what;
  }
}

TEST(JsonWriter, TakeLeavesTheWriterEmpty) {
  json_writer w;
  w.open_array().number(1).close_array();
  EXPECT_EQ(w.take(), "[1]");
  w.open_array().number(2).close_array();
  EXPECT_EQ(w.take(), "[2]");
}

}  // namespace

}  // namespace lossless
