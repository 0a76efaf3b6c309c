#include "console/dos/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/dos/temporary_files.h"

namespace quarvel::console {
namespace fs = std::filesystem;
namespace {

constexpr int kMaxLinkHops = 40;  // as many as the kernel follows

// Reasons name no path: the report's subject is the file as the program named it.
std::string Reason(std::string_view what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

// Where a folder refuses a new file or a rename (permissions, a read-only mount), the file
// may still be written in place; a full disk or a quota refuses that just as well.
bool FolderRefuses(int error) { return error == EACCES || error == EPERM || error == EROFS; }

fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// The file a chain of symbolic links ends at (the path itself when it is no link); a loop
// is left for the open to report.
fs::path FollowLinks(fs::path path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) break;
    const fs::path target = fs::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : FolderOf(path) / target;
  }
  return path;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Closes the descriptor; a failure of the close counts only when all went well before it.
bool CloseAfter(int fd, bool done, int& error) {
  error = done ? 0 : errno;
  if (::close(fd) != 0 && done) {
    error = errno;
    return false;
  }
  return done;
}

mode_t NewFilePermissions() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A rename reaches the disk only when its folder is flushed too; false (errno set) when the
// flush failed. A folder that cannot be opened for reading is left to the system.
bool FlushFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool flushed = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  errno = error;
  return flushed;
}

// Reserves the new length before any old byte is overwritten, so that a full disk fails the
// save with the old content whole. A file system that cannot reserve is written as before;
// what a failed reservation added past the old end is cut off again.
int ReserveLength(int fd, std::size_t length) {
  struct stat before {};
  if (length == 0 || ::fstat(fd, &before) != 0) return 0;
  const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(length));
  if (error == 0 || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL) return 0;
  (void)!::ftruncate(fd, before.st_size);
  return error;
}

std::optional<std::string> WriteInPlace(const fs::path& target, std::string_view bytes) {
  const OpenedFile file = OpenRegularFile(target, O_WRONLY);
  if (file.fd < 0) return file.failure;
  if (const int error = ReserveLength(file.fd, bytes.size())) {
    ::close(file.fd);
    return std::strerror(error);
  }
  // Over the old bytes first, then cut to length: a failure part way loses less of the old
  // content than cutting it first would.
  const bool written = WriteAll(file.fd, bytes) &&
                       ::ftruncate(file.fd, static_cast<off_t>(bytes.size())) == 0 &&
                       ::fsync(file.fd) == 0;
  int error = 0;
  if (!CloseAfter(file.fd, written, error)) return std::strerror(error);
  return std::nullopt;
}

struct Attempt {
  enum class Outcome { kDone, kFolderRefused, kFailed } outcome;
  std::string failure{};
};

Attempt::Outcome OutcomeOf(int error) {
  return FolderRefuses(error) ? Attempt::Outcome::kFolderRefused : Attempt::Outcome::kFailed;
}

// The atomic replace: a temporary file beside the target, flushed, then renamed over it.
Attempt ReplaceBeside(const fs::path& target, const struct stat* existing, std::string_view bytes) {
  using Outcome = Attempt::Outcome;
  const fs::path folder = FolderOf(target);
  const TemporaryFile temporary = CreateTemporaryFile(folder);
  const int fd = temporary.fd;
  if (fd < 0) {
    const int error = errno;
    return {OutcomeOf(error), Reason("cannot create a file in its folder", error)};
  }
  auto give_up = [&](Outcome outcome, std::string failure) {
    ::unlink(temporary.path.c_str());
    ReleaseTemporaryFile(temporary.path);
    return Attempt{outcome, std::move(failure)};
  };
  // Without the old owner the rename would hand the file to this user; the mode comes after
  // the owner, whose change may clear set-id bits.
  if (existing && ::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
    const int error = errno;
    ::close(fd);
    return give_up(OutcomeOf(error), Reason("cannot keep its owner", error));
  }
  const mode_t mode = existing ? existing->st_mode & 07777 : NewFilePermissions();
  const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int error = 0;
  if (!CloseAfter(fd, written, error)) return give_up(Outcome::kFailed, std::strerror(error));
  if (::rename(temporary.path.c_str(), target.c_str()) != 0) {
    const int rename_error = errno;
    return give_up(OutcomeOf(rename_error),
                   Reason("cannot replace it in its folder", rename_error));
  }
  ReleaseTemporaryFile(temporary.path);
  if (!FlushFolder(folder)) return {Outcome::kFailed, std::strerror(errno)};
  return {Outcome::kDone};
}

}  // namespace

OpenedFile OpenRegularFile(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  struct stat status {};
  if (fd < 0) {
    const int error = errno;
    const bool irregular = ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
    return {.failure = irregular ? "not a regular file" : std::strerror(error)};
  }
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return {.failure = "not a regular file"};
  }
  // A regular file never waits; reads and writes go on as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return {.fd = fd};
}

std::optional<std::string> ReadStartOfFile(const fs::path& path, std::size_t max_bytes,
                                           std::vector<uint8_t>& bytes) {
  const OpenedFile file = OpenRegularFile(path, O_RDONLY);
  if (file.fd < 0) return file.failure;
  bytes.resize(max_bytes);
  std::size_t done = 0;
  std::optional<std::string> failure;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      failure = std::strerror(errno);
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  ::close(file.fd);
  bytes.resize(done);
  return failure;
}

FileStamp StampOf(const fs::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {};
  auto nanoseconds = [](const timespec& time) {
    return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
  };
  return {.exists = true,
          .device = status.st_dev,
          .inode = status.st_ino,
          .size = status.st_size,
          .modified_ns = nanoseconds(status.st_mtim),
          .changed_ns = nanoseconds(status.st_ctim)};
}

bool FolderTakesNewFile(const fs::path& path) {
  const fs::path folder = FolderOf(path);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
  const long name_max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return name_max < 0 || path.filename().string().size() <= static_cast<std::size_t>(name_max);
}

std::optional<std::string> ReplaceFileContent(const fs::path& path, std::string_view bytes) {
  using Outcome = Attempt::Outcome;
  const fs::path target = FollowLinks(path);
  struct stat existing {};
  if (::stat(target.c_str(), &existing) != 0) {
    if (errno != ENOENT) return std::strerror(errno);
    Attempt created = ReplaceBeside(target, nullptr, bytes);
    if (created.outcome == Outcome::kDone) return std::nullopt;
    return created.failure;
  }
  if (!S_ISREG(existing.st_mode)) return "not a regular file";
  // A rename replaces even a file that may not be written; a save must not.
  if (::access(target.c_str(), W_OK) != 0) return std::strerror(errno);
  // A rename would leave the file's other names with the old content.
  if (existing.st_nlink > 1) return WriteInPlace(target, bytes);
  Attempt replaced = ReplaceBeside(target, &existing, bytes);
  if (replaced.outcome == Outcome::kFolderRefused) return WriteInPlace(target, bytes);
  if (replaced.outcome == Outcome::kDone) return std::nullopt;
  return replaced.failure;
}

}  // namespace quarvel::console
