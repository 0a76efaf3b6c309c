#ifndef QUARVEL_CONSOLE_DOS_HOST_FILES_H_
#define QUARVEL_CONSOLE_DOS_HOST_FILES_H_

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace quarvel::console {

// The host side of the console's file services: opening, reading and replacing Linux files
// so that no file can stall the program or hold on to more memory than its caller allows.
// A failure is a reason text for the platform's error report.

// An open file descriptor (the caller closes it), or why there is none.
struct OpenedFile {
  int fd = -1;
  std::string failure{};
};

// Opens with `flags` (O_RDONLY, or O_WRONLY with O_CREAT and O_TRUNC) without waiting: a FIFO
// would wait for its other end forever. Only a regular file is kept open.
OpenedFile OpenRegularFile(const std::filesystem::path& path, int flags);

// Reads at most max_bytes from the start of a regular file into `bytes`.
std::optional<std::string> ReadStartOfFile(const std::filesystem::path& path, std::size_t max_bytes,
                                           std::vector<uint8_t>& bytes);

// What tells one version of a file from another: a write, a replace, a restore or a copy
// over it gives another stamp. A missing file has the stamp of its own.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modified_ns = 0;
  int64_t changed_ns = 0;  // status change: a restore that keeps the old modification time
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`, following symbolic links.
FileStamp StampOf(const std::filesystem::path& path);

// Nothing stands in the way of creating a new file at `path`: its folder takes new files and
// the name is not too long for it. Creates nothing, so it can never disturb a file that
// someone else puts there meanwhile.
bool FolderTakesNewFile(const std::filesystem::path& path);

// Makes `bytes` the whole content of the file at `path`, following symbolic links to the
// file they name as the kernel follows them, by opening the file through the link (so that
// its rules on links in shared sticky folders hold); a link to a file not made yet makes it.
// Where the target's folder allows it, the bytes go to a temporary file
// beside the target (see console/temporary_files.h), which is flushed to disk and renamed
// over it, with the old file's owner, group and mode: the file is either the old one or the
// new one. Only where the folder refuses that by permission or a read-only mount (EACCES,
// EPERM, EROFS: no new file there, the owner cannot be kept, a sticky folder), and for a file
// with more than one hard link (a rename would split them), the file is written in place:
// the new length reserved first, then the bytes over the old ones, then flushed. A full disk
// or a quota is a failure that leaves the old file. Returns the reason of a failure, naming
// no path; a failed save leaves no temporary file.
std::optional<std::string> ReplaceFileContent(const std::filesystem::path& path,
                                              std::string_view bytes);

// ReplaceFileContent in two steps, for replacing several files all or none: each target is
// checked and its new bytes written beside it (or the target opened, where it is written in
// place) before the first is replaced. One that is not replaced leaves nothing behind.
class PreparedReplacement {
 public:
  PreparedReplacement(const std::filesystem::path& path, std::string_view bytes);
  ~PreparedReplacement();
  PreparedReplacement(const PreparedReplacement&) = delete;
  PreparedReplacement& operator=(const PreparedReplacement&) = delete;

  // Why the file cannot be replaced, naming no path; empty when it is ready.
  const std::string& failure() const { return failure_; }
  // Puts the new bytes in place; the reason of a failure.
  std::optional<std::string> Replace();

 private:
  // The errno of a failure, 0 when the new file is ready beside the target.
  int WriteBeside(const struct stat* existing);
  void OpenInPlace();
  void Discard();  // the temporary file

  std::filesystem::path target_;
  std::string bytes_;
  std::string temporary_;  // the new file beside the target, until it is renamed
  int in_place_fd_ = -1;   // the target, where it is written in place
  bool made_ = false;      // the target was made through a link for this
  bool existed_ = false;
  bool done_ = false;
  std::string failure_;
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_DOS_HOST_FILES_H_
