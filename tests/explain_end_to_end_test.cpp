// Runs lossless-explain on fixture files and checks standard output
// against golden files byte for byte, the messages and the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "file_helpers.h"

namespace fs = std::filesystem;

namespace {

struct run_result {
  int status;
  std::string out, err;
};

class ExplainEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(testing::TempDir()) / (std::string("lossless_explain_") + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // args go to the shell as they stand; runs in the test's own directory.
  run_result run(const std::string& args, const std::string& out_file = "stdout.txt") {
    std::string command = "cd " + shell_quoted(dir_.string()) + " && " + shell_quoted(LOSSLESS_EXPLAIN_EXE) +
                          " " + args + " >" + out_file + " 2>stderr.txt";
    int raw = std::system(command.c_str());
    run_result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_bytes(dir_ / "stdout.txt"),
                 read_bytes(dir_ / "stderr.txt")};
    fs::remove(dir_ / "stdout.txt");
    fs::remove(dir_ / "stderr.txt");
    return r;
  }

  fs::path dir_;
};

// Each input has a golden file per format in tests/data/explain:
// NAME.txt, NAME.md, NAME.tex and NAME.json. Run with
// LOSSLESS_UPDATE_GOLDENS=1 to write what the command prints into them,
// then read the difference before committing it.
struct golden {
  const char* name;
  const char* input;  // relative to the source tree
  const char* err;    // standard error, INPUT standing for the input's path
};

const golden goldens[] = {
    {"lossless", "tests/data/textbook.in", ""},
    {"lossy", "tests/data/lossy.in", ""},
    {"passes", "examples/passes.txt", ""},
    // Two keys, an extraneous name, redundant dependencies, a sub-schema
    // in 3NF and not in BCNF, and a BCNF design that loses a dependency.
    {"exercise", "examples/exercise.txt", ""},
    // 2^7 keys: the listing stops at its limit and says so.
    {"many_keys", "tests/data/many_keys.in", ""},
    // Answers: every claim right; every kind of fault; right answers that
    // differ from the tool's own.
    {"answer_right", "tests/data/answers/right.in", ""},
    {"answer_wrong", "tests/data/answers/wrong.in",
     "lossless-explain: INPUT:23: warning: answer not read: expected yes or no after 'lossless:'\n"
     "lossless-explain: INPUT:24: warning: answer not read: expected dependencies LEFT->RIGHT separated by "
     "';' "
     "after 'cover:'\n"},
    {"answer_different", "tests/data/answers/different_but_right.in", ""},
    // Twelve columns of twelve-character names: the LaTeX tableau in blocks.
    {"wide_names", "tests/data/wide_names.in", ""},
    {"outside_name", "tests/data/outside_name.in",
     "lossless-explain: INPUT:4: warning: 'Z' is in no sub-schema\n"
     "lossless-explain: INPUT:5: warning: 'Z' is in no sub-schema\n"},
    {"warnings", "tests/data/not_a_dependency.in",
     "lossless-explain: INPUT:4: warning: not a dependency (expected LEFT->RIGHT), line ignored\n"},
    {"odd_bytes", "tests/data/nul_and_invalid_utf8.in",
     "lossless-explain: INPUT:5: warning: 'A\\x00C' is in no sub-schema\n"},
};

struct format {
  const char* option;
  const char* extension;
};
const format formats[] = {{"text", "txt"}, {"markdown", "md"}, {"latex", "tex"}, {"json", "json"}};

TEST_F(ExplainEndToEnd, Goldens) {
  const fs::path source(LOSSLESS_SOURCE_DIR);
  for (const golden& g : goldens)
    for (const format& f : formats) {
      // Run on a copy by its bare name, which the JSON's "file" repeats.
      const std::string input = fs::path(g.input).filename().string();
      fs::copy_file(source / g.input, dir_ / input, fs::copy_options::overwrite_existing);
      run_result r = run("--format=" + std::string(f.option) + " " + shell_quoted(input));
      std::string err = g.err;
      for (size_t at; (at = err.find("INPUT")) != std::string::npos;) err.replace(at, 5, input);
      const fs::path expected = source / "tests/data/explain" / (std::string(g.name) + "." + f.extension);
      if (std::getenv("LOSSLESS_UPDATE_GOLDENS")) write_bytes(expected, r.out);
      EXPECT_EQ(r.status, 0) << g.name << " " << f.option;
      EXPECT_EQ(r.err, err) << g.name << " " << f.option;
      EXPECT_EQ(r.out, read_bytes(expected)) << g.name << " " << f.option << ", expected " << expected;
      if (std::string(f.option) == "json") {
        EXPECT_TRUE(nlohmann::json::accept(r.out)) << g.name;
      }
    }
}

TEST_F(ExplainEndToEnd, TextIsTheDefault) {
  write_bytes(dir_ / "in.txt", "A,B\nB,C\n\nB->C\n");
  EXPECT_EQ(run("in.txt").out, run("--format=text in.txt").out);
}

TEST_F(ExplainEndToEnd, SeveralFiles) {
  write_bytes(dir_ / "a.txt", "A,B\nB,C\n\nB->C\n");
  write_bytes(dir_ / "b.txt", "A\nB\n");
  const std::string a = run("a.txt").out, b = run("b.txt").out;
  EXPECT_EQ(run("a.txt b.txt").out, "==> a.txt <==\n" + a + "\n==> b.txt <==\n" + b);
  const std::string a_json = run("--format=json a.txt").out, b_json = run("--format=json b.txt").out;
  EXPECT_EQ(run("--format=json a.txt b.txt").out, a_json + b_json);
  EXPECT_EQ(std::count(a_json.begin(), a_json.end(), '\n'), 1);
}

TEST_F(ExplainEndToEnd, OptionsAfterFilesAndDoubleDash) {
  write_bytes(dir_ / "-in", "A\nB\n");
  run_result r = run("-- -in");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("nem vesztes\xc3\xa9gmentes"), std::string::npos);
  EXPECT_EQ(run("./-in --format=json").out.substr(0, 34), "{\"file\":\"./-in\",\"verdict\":\"lossy\",");
}

struct failure_case {
  const char* what;
  const char* args;
  int status;
  const char* out;  // nullptr: not checked
  const char* err;
};

#define USAGE                                                                               \
  "usage: lossless-explain [--format=text|markdown|latex|json] [--sections=LIST] FILE...\n" \
  "       lossless-explain --grade [--format=text|json|csv] FILE|FOLDER...\n"

// Each runs with good.txt holding a decomposition, big.txt one beyond the
// limits and sub a directory.
const failure_case failure_cases[] = {
    {"no arguments", "", 2, "", "lossless-explain: no FILE given\n" USAGE},
    {"unknown option", "--frobnicate good.txt", 2, "",
     "lossless-explain: unknown option '--frobnicate'\n" USAGE},
    {"unknown format", "--format=html good.txt", 2, "",
     "lossless-explain: unknown format 'html' (expected text, markdown, latex or json)\n" USAGE},
    {"version", "--version", 0, "lossless-explain " LOSSLESS_VERSION "\n", ""},
    {"missing file, the rest explained", "missing.txt good.txt", 1, nullptr,
     "lossless-explain: missing.txt: No such file or directory\n"},
    {"a directory", "sub", 1, "", "lossless-explain: sub: Is a directory\n"},
    {"too large", "big.txt", 1, "",
     "lossless-explain: big.txt: too large to explain: 2,001 rows, the limit is 2,000\n"},
    {"JSON keeps a line per file", "--format=json missing.txt big.txt", 1,
     "{\"file\":\"missing.txt\",\"error\":\"No such file or directory\"}\n"
     "{\"file\":\"big.txt\",\"error\":\"too large to explain: 2,001 rows, the limit is 2,000\"}\n",
     "lossless-explain: missing.txt: No such file or directory\n"
     "lossless-explain: big.txt: too large to explain: 2,001 rows, the limit is 2,000\n"},
    {"--format FORMAT as two arguments", "--format json missing.txt", 1,
     "{\"file\":\"missing.txt\",\"error\":\"No such file or directory\"}\n",
     "lossless-explain: missing.txt: No such file or directory\n"},
    {"--format without a FORMAT", "good.txt --format", 2, "",
     "lossless-explain: --format needs a FORMAT\n" USAGE},
    {"unknown section", "--sections=join,normal good.txt", 2, "",
     "lossless-explain: unknown section 'normal' (expected join, preservation, keys, cover, forms or "
     "design)\n" USAGE},
    {"empty section list", "--sections= good.txt", 2, "",
     "lossless-explain: --sections needs a LIST\n" USAGE},
    {"--sections without a LIST", "good.txt --sections", 2, "",
     "lossless-explain: --sections needs a LIST\n" USAGE},
};

TEST_F(ExplainEndToEnd, Failures) {
  write_bytes(dir_ / "good.txt", "A,B\nB,C\n\nB->C\n");
  std::string big;
  for (int i = 0; i < 2001; ++i) big += "A\n";
  write_bytes(dir_ / "big.txt", big);
  fs::create_directories(dir_ / "sub");
  for (const failure_case& c : failure_cases) {
    run_result r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
    if (c.out) {
      EXPECT_EQ(r.out, c.out) << c.what;
    }
  }
  EXPECT_EQ(run("missing.txt good.txt").out, "==> good.txt <==\n" + run("good.txt").out);
}

TEST_F(ExplainEndToEnd, Help) {
  for (const char* option : {"-h", "--help", "good.txt --help"}) {
    run_result r = run(option);
    EXPECT_EQ(r.status, 0) << option;
    EXPECT_EQ(r.err, "") << option;
    EXPECT_EQ(r.out.substr(0, sizeof USAGE - 1), USAGE) << option;
    EXPECT_NE(r.out.find("--format=FORMAT"), std::string::npos) << option;
  }
}

// A folder of answers graded in each of grading's formats, against golden
// files: one right, one wrong in every kind of claim, one right but unlike
// the tool's own answers, one without an answer section.
TEST_F(ExplainEndToEnd, GradeFolder) {
  const fs::path source(LOSSLESS_SOURCE_DIR);
  fs::create_directories(dir_ / "answers");
  for (const char* input :
       {"answers/right.in", "answers/wrong.in", "answers/different_but_right.in", "textbook.in"})
    fs::copy_file(source / "tests/data" / input, dir_ / "answers" / fs::path(input).filename());
  for (const format& f : {format{"text", "txt"}, format{"json", "json"}, format{"csv", "csv"}}) {
    run_result r = run("--grade --format=" + std::string(f.option) + " answers");
    EXPECT_EQ(r.status, 0) << f.option;
    const fs::path expected = source / "tests/data/explain" / ("grade." + std::string(f.extension));
    if (std::getenv("LOSSLESS_UPDATE_GOLDENS")) write_bytes(expected, r.out);
    EXPECT_EQ(r.out, read_bytes(expected)) << f.option;
  }
  run_result missing = run("--grade answers/right.in missing.in");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "lossless-explain: missing.in: No such file or directory\n");
  EXPECT_EQ(run("--grade --format=latex answers").err,
            "lossless-explain: --grade writes text, json or csv\n" USAGE);
  EXPECT_EQ(run("--format=csv answers/right.in").err,
            "lossless-explain: --format=csv is for --grade\n" USAGE);
}

// The headings each choice of sections shows, and the JSON members it
// writes beyond those every explanation has.
struct sections_case {
  const char* args;
  std::vector<std::string> headings;
  std::vector<std::string> members;
};

const sections_case sections_cases[] = {
    {"--sections=join",
     {"Initial tableau", "Steps", "Final tableau", "Counterexample", "Key", "Repairs"},
     {"initial", "passes", "groups", "steps", "final", "lossless_rows", "counterexample_text",
      "counterexample", "key", "key_makes_lossless", "key_text", "key_in_subschema", "repairs"}},
    {"--sections preservation",
     {"Dependency preservation"},
     {"preserved", "not_preserved", "preservation_text"}},
    {"--sections=keys",
     {"Candidate keys"},
     {"closures", "keys", "keys_complete", "key_proofs", "prime", "nonprime", "in_every_key", "in_no_key"}},
    {"--sections=cover", {"Canonical cover"}, {"closures", "cover"}},
    {"--sections=forms", {"Normal forms"}, {"subschemas", "schema"}},
    {"--sections=design", {"3NF synthesis", "BCNF decomposition"}, {"design"}},
    {"--sections=design,join,design",
     {"Initial tableau", "Steps", "Final tableau", "Counterexample", "Key", "Repairs", "3NF synthesis",
      "BCNF decomposition"},
     {"initial", "passes", "groups", "steps", "final", "lossless_rows", "counterexample_text",
      "counterexample", "key", "key_makes_lossless", "key_text", "key_in_subschema", "repairs", "design"}},
};

// The members of a JSON object, in the order written.
std::vector<std::string> top_level_keys(const std::string& json_text) {
  std::vector<std::string> keys;
  const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json_text);
  for (auto it = parsed.begin(); it != parsed.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST_F(ExplainEndToEnd, SectionsChooseWhatIsShown) {
  write_bytes(dir_ / "lossy.txt", "A,B\nA,C\n\nB->C\n");
  const std::vector<std::string> always{"Verdict", "Columns", "Sub-schemas (rows)", "Dependencies"};
  const std::vector<std::string> always_json{"file",       "verdict", "verdict_word", "columns",
                                             "attributes", "rows",    "dependencies", "warnings"};
  for (const sections_case& c : sections_cases) {
    std::vector<std::string> headings;
    std::istringstream text(run(std::string(c.args) + " lossy.txt").out);
    for (std::string line; std::getline(text, line);)
      if (!line.empty() && line[0] != ' ' && line.back() == ':')
        headings.push_back(line.substr(0, line.size() - 1));
    std::vector<std::string> expected = always;
    expected.insert(expected.end(), c.headings.begin(), c.headings.end());
    EXPECT_EQ(headings, expected) << c.args;

    const std::string json_text = run(std::string(c.args) + " --format=json lossy.txt").out;
    std::vector<std::string> members;
    for (const std::string& key : top_level_keys(json_text)) members.push_back(key);
    std::vector<std::string> expected_json = always_json;
    expected_json.insert(expected_json.end(), c.members.begin(), c.members.end());
    EXPECT_EQ(members, expected_json) << c.args;
  }
}

TEST_F(ExplainEndToEnd, FullOutputIsAnError) {
  write_bytes(dir_ / "good.txt", "A,B\nB,C\n\nB->C\n");
  run_result r = run("good.txt", "/dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "lossless-explain: standard output: No space left on device\n");
}

}  // namespace
