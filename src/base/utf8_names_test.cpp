#include "utf8_names.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

namespace lossless {

namespace {

struct name_case {
  const char* what;
  std::string bytes, utf8, readable;
};

const std::string esc_ff = "\xef\x9f\xbf", esc_c0 = "\xef\x9f\x80", esc_80 = "\xef\x9e\x80";

const name_case name_cases[] = {
    {"ASCII", "A_b 1", "A_b 1", "A_b 1"},
    {"valid two-byte letter", "\xc3\xa9", "\xc3\xa9", "\xc3\xa9"},
    {"valid four-byte sequence", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    {"control bytes stay in JSON, escaped for people", std::string("A\0\x1f", 3), std::string("A\0\x1f", 3),
     "A\\x00\\x1f"},
    {"a lone byte 0xFF", "A\xff", "A" + esc_ff, "A\\xff"},
    {"Latin-1 e acute", "vesztes\xe9g", "vesztes\xef\x9f\xa9g", "vesztes\\xe9g"},
    {"overlong NUL", "\xc0\x80", esc_c0 + esc_80, "\\xc0\\x80"},
    {"overlong slash in three bytes", "\xe0\x80\xaf", "\xef\x9f\xa0" + esc_80 + "\xef\x9e\xaf",
     "\\xe0\\x80\\xaf"},
    {"surrogate", "\xed\xa0\x80", "\xef\x9f\xad\xef\x9e\xa0" + esc_80, "\\xed\\xa0\\x80"},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\xef\x9f\xb4\xef\x9e\x90" + esc_80 + esc_80,
     "\\xf4\\x90\\x80\\x80"},
    {"sequence cut short", "\xe2\x82", "\xef\x9f\xa2\xef\x9e\x82", "\\xe2\\x82"},
    {"stray continuation byte", "\x80", esc_80, "\\x80"},
    // The escapes' own code points are escaped too, which keeps names apart.
    {"U+F780 in the input", "\xef\x9e\x80", "\xef\x9f\xaf\xef\x9e\x9e" + esc_80, "\xef\x9e\x80"},
    {"U+F77F, just below, stays", "\xef\x9d\xbf", "\xef\x9d\xbf", "\xef\x9d\xbf"},
};

TEST(Utf8Names, Cases) {
  for (const name_case& c : name_cases) {
    EXPECT_EQ(utf8_name(c.bytes), c.utf8) << c.what;
    EXPECT_EQ(readable_name(c.bytes), c.readable) << c.what;
  }
}

// Every string of up to two bytes, and of three bytes around the escape
// range: valid UTF-8 for the JSON library, and never two names alike.
TEST(Utf8Names, InjectiveAndValid) {
  std::set<std::string> seen;
  auto check = [&](const std::string& bytes) {
    const std::string shown = utf8_name(bytes);
    EXPECT_NO_THROW((void)nlohmann::json(shown).dump()) << bytes;
    EXPECT_TRUE(seen.insert(shown).second) << "two names show as " << shown;
  };
  check("");
  for (int a = 0; a < 256; ++a) {
    check(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) check({static_cast<char>(a), static_cast<char>(b)});
  }
  for (int b = 0x9c; b <= 0xa0; ++b)
    for (int c = 0x7f; c <= 0xc0; ++c) check({'\xef', static_cast<char>(b), static_cast<char>(c)});
}

TEST(Utf8Names, MarkupIsEscaped) {
  EXPECT_EQ(markdown_name("a|b*c_d`e\\f<g"), "a\\|b\\*c\\_d\\`e\\\\f\\<g");
  EXPECT_EQ(latex_name("a_b$c&d%e#f{g}h~i^j\\k--l<m>n|"),
            "a\\_b\\$c\\&d\\%e\\#f\\{g\\}h\\textasciitilde{}i\\textasciicircum{}j\\textbackslash{}k-{}-{}"
            "l\\textless{}m\\textgreater{}n\\textbar{}");
  EXPECT_EQ(latex_name("Q\x01"), "Q\\textbackslash{}x01");
  // Symbols an answer may hold that LaTeX's UTF-8 input lacks.
  EXPECT_EQ(latex_name("A \xe2\x9f\xb6 B \xe2\x87\x92 \xe2\x88\x85 \xe2\x87\x92"),
            "A \\ensuremath{\\longrightarrow} B \\ensuremath{\\Rightarrow} \\ensuremath{\\emptyset} "
            "\\ensuremath{\\Rightarrow}");
  EXPECT_EQ(html_name("<b>&\"x\"</b>'\x01"), "&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;'\\x01");
}

struct person_case {
  const char* what;
  std::string bytes, text, latex;
};

const std::string long_name(63, 'x');

const person_case person_cases[] = {
    {"a plain name", "employee_id", "employee_id", "employee\\_id"},
    {"empty", "", "''", "`'"},
    {"leading blank", " B", "' B'", "` B'"},
    {"trailing blank", "B ", "'B '", "`B '"},
    {"inner blank", "A B", "'A B'", "`A B'"},
    {"comma", "A,B", "'A,B'", "`A,B'"},
    {"control byte", "Q\x01", "'Q\\x01'", "`Q\\textbackslash{}x01'"},
    {"at the length limit", long_name + "s", long_name + "s", ""},
    {"one byte over: shortened, with the length", long_name + "st", std::string(48, 'x') + "... (65 bytes)",
     ""},
    {"shortened where a letter starts", std::string(47, 'x') + "\xc3\xa9" + std::string(30, 'y'),
     std::string(47, 'x') + "... (79 bytes)", ""},
    {"long and quoted", " " + long_name + "s", "' " + std::string(47, 'x') + "...' (65 bytes)", ""},
};

TEST(Utf8Names, PersonNamesAreVisible) {
  for (const person_case& c : person_cases) {
    EXPECT_EQ(person_name(c.bytes, readable_name), c.text) << c.what;
    if (!c.latex.empty()) {
      EXPECT_EQ(person_name(c.bytes, latex_name, "`", "'"), c.latex) << c.what;
    }
  }
}

}  // namespace

}  // namespace lossless
