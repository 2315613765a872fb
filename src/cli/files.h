// Whole-file reading and writing with the failure reason as a value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lossless {

struct read_result {
  std::string bytes;
  std::string error;  // strerror text; empty on success
};

// Reads every byte of the file (a pipe or a device works too). A directory
// or a read error mid-way is a failure, never a short result.
read_result read_file(const char* name);

// Makes bytes the file's content and answers the strerror text of the first
// failure (or the refusal below), empty on success.
//
// A regular file, or a name that does not exist yet, is replaced whole: the
// bytes go to a new file in the same directory (under a short hidden name, so
// any name the file system takes works as the target), which is then renamed
// over the target, so a failure at any point (a full disk, a file-size limit)
// leaves the target as it was and no new file behind. The target keeps its
// permission bits (and owner, where the caller may set it); a new file gets
// the usual 0666 less the umask. A symbolic link is followed and its target
// replaced; the link stays. Anything else (a terminal, a pipe, a FIFO,
// /dev/full) is opened, truncated and written in place, since it cannot be
// renamed over; a failure there may leave part of the bytes written.
//
// Where the directory refuses new files but an existing regular file is
// writable, that file is rewritten in place: its earlier bytes are read back
// first and the new size reserved before any byte changes, and a failure the
// system reports (a full disk, a file-size limit, an I/O error) leaves the
// earlier bytes and size or writes them back. The file keeps its owner, bits
// and hard links (which see the new content). Unlike the rename this is not
// atomic: a reader meanwhile, or a crash or kill part way, may see a mix of
// old and new bytes. A file that cannot be read back (write-only) is refused
// untouched with "cannot replace it safely: its folder is not writable".
//
// A name for one of the process's own descriptors (/dev/stdout, /dev/stderr,
// /dev/fd/N, /proc/self/fd/N), directly or through links, is written through
// that descriptor at its offset: a pipe works, a descriptor open for
// appending (`>>`) keeps its earlier content, and nothing is renamed. Other
// names under /proc are opened as they stand, never followed.
std::string write_file(const char* name, std::string_view bytes);

// A file found in a folder: error is empty for a regular file, and else
// says why the entry is not read (it is not a regular file or folder, a
// symbolic link loops or leads to a folder walked already, the entry or a
// folder cannot be looked at or listed).
struct found_file {
  std::string name;
  std::string error;
};

// Every entry under folder, through its subfolders and the symbolic links
// in it, ordered by the bytes of the path: the regular files, and the
// entries that are not read with their reason, so that none is left out
// silently. Names starting with '.' (editor backups, .DS_Store) are left
// out. A folder is walked once, however many links lead to it (folders are
// told apart by device and inode), so a link to a folder above ends the
// walk there. A fifo, socket or device is never opened.
std::vector<found_file> files_in_folder(const std::string& folder);

}  // namespace lossless
