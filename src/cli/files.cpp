#include "files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

namespace lossless {

namespace {

std::string error_text() { return std::strerror(errno); }

std::string reason(int error) { return error ? std::strerror(error) : ""; }

std::string directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The descriptor of this process that a name stands for: /dev/stdin,
// /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N,
// /proc/thread-self/fd/N or /proc/PID/fd/N with this process's PID; -1 for
// any other name. These must be written through the descriptor itself:
// following them leads to a name such as "pipe:[123]" that does not exist,
// and reopening a file opened for appending would truncate it.
int own_descriptor(const std::string& path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  const std::string own_proc = "/proc/" + std::to_string(getpid()) + "/fd/";
  for (const std::string& prefix : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                    std::string("/proc/thread-self/fd/"), own_proc}) {
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = path.substr(prefix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(digits);
  }
  return -1;
}

// Where a name leads once symbolic links are followed: to a descriptor of
// this process, to a name under /proc whose links are the kernel's own and
// must not be read as names, or to the file that a chain of links ends at
// (or would be created as). A loop is left for open() to report.
struct output_target {
  int descriptor = -1;
  bool in_proc = false;
  std::string path;
};

output_target follow_links(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    if (const int fd = own_descriptor(path); fd >= 0) return {fd, false, path};
    if (path.compare(0, 6, "/proc/") == 0) return {-1, true, path};
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string target(static_cast<size_t>(st.st_size) + 1, '\0');
    const ssize_t got = readlink(path.c_str(), target.data(), target.size());
    if (got < 0 || static_cast<size_t>(got) >= target.size()) break;
    target.resize(static_cast<size_t>(got));
    path = target.front() == '/' ? target : directory_of(path) + "/" + target;
  }
  return {-1, false, path};
}

// The functions below answer 0 or the errno of the first failure.

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = write(fd, bytes.data(), bytes.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(wrote));
  }
  return 0;
}

// For targets that cannot be renamed over and hold no earlier content worth
// keeping (a pipe, a device, a name under /proc).
int write_in_place(const char* name, std::string_view bytes) {
  const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return errno;
  int error = write_all(fd, bytes);
  if (close(fd) != 0 && !error) error = errno;
  return error;
}

int read_from_start(int fd, std::string& bytes) {
  char chunk[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t got = pread(fd, chunk, sizeof chunk, at);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    bytes.append(chunk, static_cast<size_t>(got));
    at += got;
  }
}

// written counts the bytes that reached the file, a failure or not.
int write_from_start(int fd, std::string_view bytes, size_t& written) {
  written = 0;
  while (written < bytes.size()) {
    const ssize_t wrote =
        pwrite(fd, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (wrote == 0) return EIO;
    written += static_cast<size_t>(wrote);
  }
  return 0;
}

// Only the first `changed` bytes are written back: they lie within the space
// the earlier file held, so this succeeds where the new bytes did not (under
// a file-size limit below the earlier size, for one).
void restore(int fd, std::string_view earlier, size_t changed) {
  size_t ignored = 0;
  [[maybe_unused]] const int unrestored =
      write_from_start(fd, earlier.substr(0, std::min(changed, earlier.size())), ignored);
  [[maybe_unused]] const int unsized = ftruncate(fd, static_cast<off_t>(earlier.size()));
}

// Makes bytes the content of the open file that holds earlier; a failure
// leaves or puts back earlier. Reserving the new size first turns most
// failures (a full disk, a file-size limit) into one before any byte
// changes; a file system without reservations relies on the restore.
int rewrite(int fd, std::string_view earlier, std::string_view bytes) {
  if (!bytes.empty()) {
    const int refused = posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
    if (refused != 0 && refused != EOPNOTSUPP && refused != EINVAL) {
      // A reservation that failed part way may have grown the file.
      [[maybe_unused]] const int unsized = ftruncate(fd, static_cast<off_t>(earlier.size()));
      return refused;
    }
  }
  size_t written = 0;
  int error = write_from_start(fd, bytes, written);
  if (!error && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error) restore(fd, earlier, written);
  return error;
}

// Without the earlier bytes in hand, a failed write could not be undone.
constexpr const char* unsafe_in_place = "cannot replace it safely: its folder is not writable";

// Answers the strerror text of the first failure or the refusal above; empty
// on success.
std::string rewrite_in_place(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return errno == EACCES ? unsafe_in_place : error_text();
  std::string earlier;
  int error = read_from_start(fd, earlier);
  if (!error) error = rewrite(fd, earlier, bytes);
  if (close(fd) != 0 && !error) error = errno;
  return reason(error);
}

mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes a temporary file beside target and renames it over target.
int replace(const std::string& target, const struct stat* existing, std::string_view bytes) {
  // A fixed short name, so that any name the file system takes as the
  // target still leaves room for it.
  std::string temp = directory_of(target) + "/.lossless-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return errno;
  int error = 0;
  if (existing) {
    // Only a privileged caller may give the file away; the bits apply all
    // the same, so a refusal here is no failure.
    if (existing->st_uid != geteuid() || existing->st_gid != getegid()) {
      [[maybe_unused]] const int refused = fchown(fd, existing->st_uid, existing->st_gid);
    }
    if (fchmod(fd, existing->st_mode & 07777) != 0) error = errno;
  } else if (fchmod(fd, new_file_mode()) != 0) {
    error = errno;
  }
  if (!error) error = write_all(fd, bytes);
  if (close(fd) != 0 && !error) error = errno;
  if (!error && rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error) unlink(temp.c_str());
  return error;
}

// Writes at the descriptor's own offset, so a descriptor open for appending
// keeps what it held; the descriptor stays open for the process.
int write_to_descriptor(int fd, std::string_view bytes) {
  if (fcntl(fd, F_GETFD) < 0) return errno;
  return write_all(fd, bytes);
}

// The walk of one folder given for grading.
class folder_walk {
 public:
  std::vector<found_file> found;

  void folder(const std::string& path, const struct stat& st) {
    walked_.insert({st.st_dev, st.st_ino});
    DIR* listing = opendir(path.c_str());
    if (!listing) {
      found.push_back({path, "cannot list the folder: " + error_text()});
      return;
    }
    std::vector<std::string> names;
    int error = 0;
    for (;;) {
      errno = 0;
      const dirent* listed = readdir(listing);
      if (!listed) {
        error = errno;
        break;
      }
      // Also "." and "..".
      if (listed->d_name[0] != '.') names.emplace_back(listed->d_name);
    }
    closedir(listing);
    std::sort(names.begin(), names.end());
    const std::string prefix = path.ends_with('/') ? path : path + "/";
    for (const std::string& name : names) entry(prefix + name);
    if (error) found.push_back({path, "cannot list the folder: " + reason(error)});
  }

 private:
  void entry(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
      found.push_back({path, error_text()});
      return;
    }
    if (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) != 0) {
      found.push_back({path, errno == ELOOP ? "a symbolic link loop" : error_text()});
      return;
    }
    if (S_ISREG(st.st_mode))
      found.push_back({path, ""});
    else if (!S_ISDIR(st.st_mode))
      found.push_back({path, "not a regular file or folder"});
    else if (walked_.contains({st.st_dev, st.st_ino}))
      found.push_back({path, "a link to a folder already walked"});
    else
      folder(path, st);
  }

  std::set<std::pair<dev_t, ino_t>> walked_;
};

}  // namespace

std::vector<found_file> files_in_folder(const std::string& folder) {
  folder_walk walk;
  struct stat st;
  if (stat(folder.c_str(), &st) != 0)
    walk.found.push_back({folder, "cannot list the folder: " + error_text()});
  else
    walk.folder(folder, st);
  // Depth first, a/b would come before a-b; the path's own bytes decide.
  std::stable_sort(walk.found.begin(), walk.found.end(),
                   [](const found_file& a, const found_file& b) { return a.name < b.name; });
  return walk.found;
}

read_result read_file(const char* name) {
  read_result result;
  std::FILE* f = std::fopen(name, "rb");
  if (!f) {
    result.error = error_text();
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
    result.error = error_text();
    result.bytes.clear();
  }
  std::fclose(f);
  return result;
}

std::string write_file(const char* name, std::string_view bytes) {
  const output_target target = follow_links(name);
  if (target.descriptor >= 0) return reason(write_to_descriptor(target.descriptor, bytes));
  if (target.in_proc) return reason(write_in_place(name, bytes));
  struct stat st;
  if (stat(target.path.c_str(), &st) != 0) {
    // Anything but a missing file (a path through a non-directory, say) is
    // worded best by the plain open.
    if (errno != ENOENT) return reason(write_in_place(name, bytes));
    return reason(replace(target.path, nullptr, bytes));
  }
  if (!S_ISREG(st.st_mode)) return reason(write_in_place(name, bytes));
  const int error = replace(target.path, &st, bytes);
  // The folder refused the new file, yet the file itself may be writable.
  if ((error == EACCES || error == EPERM) && access(target.path.c_str(), W_OK) == 0)
    return rewrite_in_place(target.path, bytes);
  return reason(error);
}

}  // namespace lossless
