// Checks that every source of a folder under SRC includes only its own
// headers and those of the folders its README allows ("May use: `a`, `b`."
// up to the first sentence that begins with "Not"), with the standard
// library always allowed. Tests (*_test.cpp) may also include the shared
// helpers in the tests folder. The build runs it, so a use across a line a
// README forbids fails the build, also where a library reached through
// another's public link would let it compile.
//
//   layering_check SRC [TEST_HELPERS]
//
// Prints one line per include out of bounds and exits 1 when there is one;
// exits 2 when SRC cannot be read.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The folder names in backquotes in the README's "May use:" paragraph,
// before a sentence that begins with "Not".
std::set<std::string> allowed_folders(const std::string& readme) {
  std::set<std::string> allowed;
  const size_t start = readme.find("May use:");
  if (start == std::string::npos) return allowed;
  size_t end = readme.find("\n\n", start);
  const size_t not_sentence = readme.find(". Not ", start);
  if (not_sentence < end) end = not_sentence;
  const std::string paragraph = readme.substr(start, end == std::string::npos ? end : end - start);
  for (size_t open = paragraph.find('`'); open != std::string::npos;) {
    const size_t close = paragraph.find('`', open + 1);
    if (close == std::string::npos) break;
    allowed.insert(paragraph.substr(open + 1, close - open - 1));
    open = paragraph.find('`', close + 1);
  }
  return allowed;
}

std::vector<std::string> quoted_includes(const std::string& source) {
  std::vector<std::string> includes;
  std::istringstream lines(source);
  for (std::string line; std::getline(lines, line);) {
    const std::string directive = "#include \"";
    if (line.rfind(directive, 0) != 0) continue;
    const size_t close = line.find('"', directive.size());
    if (close != std::string::npos)
      includes.push_back(line.substr(directive.size(), close - directive.size()));
  }
  return includes;
}

bool is_source(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".h" || ext == ".cpp";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: layering_check SRC [TEST_HELPERS]\n");
    return 2;
  }
  const fs::path src = argv[1];
  std::error_code error;
  std::map<std::string, std::string> folder_of_header;  // header name -> folder
  std::set<std::string> test_helpers;
  if (argc > 2)
    for (const fs::directory_entry& f : fs::directory_iterator(argv[2], error))
      if (f.path().extension() == ".h") test_helpers.insert(f.path().filename().string());
  std::vector<fs::path> folders;
  for (const fs::directory_entry& d : fs::directory_iterator(src, error))
    if (d.is_directory()) folders.push_back(d.path());
  if (error || folders.empty()) {
    std::fprintf(stderr, "layering_check: %s: cannot list its folders\n", src.string().c_str());
    return 2;
  }
  for (const fs::path& folder : folders)
    for (const fs::directory_entry& f : fs::directory_iterator(folder))
      if (f.path().extension() == ".h")
        folder_of_header[f.path().filename().string()] = folder.filename().string();

  int faults = 0;
  for (const fs::path& folder : folders) {
    const std::string name = folder.filename().string();
    const std::set<std::string> allowed = allowed_folders(read_text(folder / "README.md"));
    for (const fs::directory_entry& f : fs::directory_iterator(folder)) {
      if (!is_source(f.path())) continue;
      const bool is_test = f.path().stem().string().ends_with("_test");
      for (const std::string& include : quoted_includes(read_text(f.path()))) {
        const auto owner = folder_of_header.find(include);
        if (owner == folder_of_header.end()) {
          if (is_test && test_helpers.count(include)) continue;
          std::printf("%s/%s includes \"%s\", which no folder holds\n", name.c_str(),
                      f.path().filename().string().c_str(), include.c_str());
          ++faults;
          continue;
        }
        if (owner->second == name || allowed.count(owner->second)) continue;
        std::printf("%s/%s includes %s's \"%s\", and %s/README.md does not allow %s\n", name.c_str(),
                    f.path().filename().string().c_str(), owner->second.c_str(), include.c_str(),
                    name.c_str(), owner->second.c_str());
        ++faults;
      }
    }
  }
  return faults ? 1 : 0;
}
