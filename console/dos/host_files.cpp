#include "console/dos/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "console/dos/temporary_files.h"

namespace quarvel::console {
namespace fs = std::filesystem;
namespace {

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

// A rename reaches the disk only when its folder is flushed too.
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

// Reserves the length, writes the bytes over the old ones, then cuts the file to their
// length: a failure part way loses less of the old content than cutting it first would.
std::optional<std::string> WriteOver(int fd, std::string_view bytes) {
  if (const int error = ReserveLength(fd, bytes.size())) {
    ::close(fd);
    return std::strerror(error);
  }
  const bool written = WriteAll(fd, bytes) &&
                       ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
  int error = 0;
  if (!CloseAfter(fd, written, error)) return std::strerror(error);
  return std::nullopt;
}

// Where a write to `path` lands. A symbolic link is followed by the kernel, by opening the
// file through it, so that the kernel's rules on following links (in shared sticky folders)
// hold; the file it names is then the one the descriptor holds. A link to a file not made
// yet has the file made through it.
struct WriteTarget {
  fs::path path;
  std::optional<struct stat> existing{};
  bool made = false;  // made through a link just now, to be removed if nothing is written
  std::string failure{};
};

WriteTarget TargetOf(const fs::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
    if (::stat(path.c_str(), &status) == 0) return {path, status};
    if (errno == ENOENT) return {path};
    return {.path = path, .failure = std::strerror(errno)};
  }
  bool made = false;
  int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    made = fd >= 0;
  }
  if (fd < 0) return {.path = path, .failure = std::strerror(errno)};
  std::error_code error;
  const fs::path named = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
  const bool known = !error && ::fstat(fd, &status) == 0;
  ::close(fd);
  if (!known) return {.path = path, .failure = "the file its link names cannot be found"};
  return {named, status, made};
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

PreparedReplacement::PreparedReplacement(const fs::path& path, std::string_view bytes)
    : bytes_(bytes) {
  const WriteTarget target = TargetOf(path);
  target_ = target.path;
  made_ = target.made;
  failure_ = target.failure;
  if (!failure_.empty()) return;
  const struct stat* existing = target.existing ? &*target.existing : nullptr;
  existed_ = existing && !made_;
  if (existing) {
    if (!S_ISREG(existing->st_mode)) {
      failure_ = "not a regular file";
      return;
    }
    // A rename replaces even a file that may not be written; a save must not.
    if (::access(target_.c_str(), W_OK) != 0) {
      failure_ = std::strerror(errno);
      return;
    }
    // A rename would leave the file's other names with the old content.
    if (existing->st_nlink > 1) {
      OpenInPlace();
      return;
    }
  }
  const int refusal = WriteBeside(existing);
  if (existing && FolderRefuses(refusal)) OpenInPlace();
}

PreparedReplacement::~PreparedReplacement() {
  if (in_place_fd_ >= 0) ::close(in_place_fd_);
  if (!temporary_.empty()) Discard();
  if (made_ && !done_) ::unlink(target_.c_str());
}

int PreparedReplacement::WriteBeside(const struct stat* existing) {
  const TemporaryFile temporary = CreateTemporaryFile(FolderOf(target_));
  const int fd = temporary.fd;
  if (fd < 0) {
    const int error = errno;
    failure_ = Reason("cannot create a file in its folder", error);
    return error;
  }
  temporary_ = temporary.path;
  // Without the old owner the rename would hand the file to this user; the mode comes after
  // the owner, whose change may clear set-id bits.
  if (existing && ::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
    const int error = errno;
    ::close(fd);
    Discard();
    failure_ = Reason("cannot keep its owner", error);
    return error;
  }
  const mode_t mode = existing ? existing->st_mode & 07777 : NewFilePermissions();
  const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes_) && ::fsync(fd) == 0;
  int error = 0;
  if (!CloseAfter(fd, written, error)) {
    Discard();
    failure_ = std::strerror(error);
  }
  return error;
}

void PreparedReplacement::OpenInPlace() {
  const OpenedFile file = OpenRegularFile(target_, O_WRONLY);
  failure_ = file.failure;
  in_place_fd_ = file.fd;
}

void PreparedReplacement::Discard() {
  ::unlink(temporary_.c_str());
  ReleaseTemporaryFile(temporary_);
  temporary_.clear();
}

std::optional<std::string> PreparedReplacement::Replace() {
  if (!failure_.empty()) return failure_;
  if (!temporary_.empty()) {
    if (::rename(temporary_.c_str(), target_.c_str()) == 0) {
      ReleaseTemporaryFile(std::exchange(temporary_, std::string()));
      done_ = true;
      // The page's storage keeps the new file at this flush, or refuses it here.
      if (!FlushFolder(FolderOf(target_))) return std::strerror(errno);
      return std::nullopt;
    }
    const int error = errno;
    Discard();
    // A folder that lets new files in but not replace this one (a sticky folder, say).
    if (!existed_ || !FolderRefuses(error)) return Reason("cannot replace it in its folder", error);
    OpenInPlace();
    if (in_place_fd_ < 0) return failure_;
  }
  std::optional<std::string> failure = WriteOver(std::exchange(in_place_fd_, -1), bytes_);
  done_ = !failure;
  return failure;
}

std::optional<std::string> ReplaceFileContent(const fs::path& path, std::string_view bytes) {
  return PreparedReplacement(path, bytes).Replace();
}

}  // namespace quarvel::console
