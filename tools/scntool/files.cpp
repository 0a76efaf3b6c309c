#include "tools/scntool/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "tools/scntool/screen.h"
#include "viewreel/host_files.h"

namespace quarvel::scntool {
namespace {

// Far beyond 99 screens of the most verbose art.
constexpr std::size_t kLargestInput = 16 << 20;

[[noreturn]] void FailWithErrno() { throw ArtError(std::strerror(errno)); }

}  // namespace

std::vector<uint8_t> ReadInputFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) FailWithErrno();
  struct stat status {};
  if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    ::close(fd);
    throw ArtError("is a folder, not a file");
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      errno = error;
      FailWithErrno();
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
    if (bytes.size() > kLargestInput) {
      ::close(fd);
      throw ArtError("larger than " + std::to_string(kLargestInput >> 20) + " MiB: not art");
    }
  }
  ::close(fd);
  return bytes;
}

void CheckOutputFree(const std::filesystem::path& path, bool replace) {
  std::error_code error;
  if (!replace && std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    throw ArtError("exists already (--force replaces it)");
  }
}

void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes) {
  if (std::optional<std::string> failure = viewreel::ReplaceFile(path, bytes)) {
    throw ArtError(*failure);
  }
}

}  // namespace quarvel::scntool
