#include "files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

read_result read_file(const char* name) {
  read_result result;
  std::FILE* f = std::fopen(name, "rb");
  if (!f) {
    result.error = std::strerror(errno);
    return result;
  }
  // A size hint avoids regrowing the buffer for large regular files; pipes,
  // devices and directories have none.
  std::error_code no_size;
  std::uintmax_t size = std::filesystem::file_size(name, no_size);
  if (!no_size) result.bytes.reserve(size + 64);
  char chunk[1 << 16];
  for (;;) {
    size_t got = std::fread(chunk, 1, sizeof chunk, f);
    result.bytes.append(chunk, got);
    if (got < sizeof chunk) break;
  }
  if (std::ferror(f)) {
    result.error = std::strerror(errno);
    result.bytes.clear();
  }
  std::fclose(f);
  return result;
}

std::string write_file(const char* name, std::string_view bytes) {
  std::FILE* f = std::fopen(name, "w");
  if (!f) return std::strerror(errno);
  std::string error;
  if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0)
    error = std::strerror(errno);
  if (std::fclose(f) != 0 && error.empty()) error = std::strerror(errno);
  return error;
}
