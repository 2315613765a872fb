// Whole-file reading and writing with the failure reason as a value.
#pragma once

#include <string>
#include <string_view>

struct read_result {
  std::string bytes;
  std::string error;  // strerror text; empty on success
};

// Reads every byte of the file (a pipe or a device works too). A directory
// or a read error mid-way is a failure, never a short result.
read_result read_file(const char* name);

// Creates or truncates the file and writes bytes to it. Answers the strerror
// text of the first failure, including one that only shows when the data is
// flushed or the file closed (a full disk); empty on success.
std::string write_file(const char* name, std::string_view bytes);
