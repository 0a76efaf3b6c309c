#ifndef QUARVEL_CONSOLE_DOS_HOST_FILES_H_
#define QUARVEL_CONSOLE_DOS_HOST_FILES_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Nothing stands in the way of creating a new file at `path`: its folder takes new files and
// the name is not too long for it. Creates nothing, so it can never disturb a file that
// someone else puts there meanwhile.
bool FolderTakesNewFile(const std::filesystem::path& path);

// Makes `bytes` the whole content of the file at `path`, following symbolic links to the
// file they name. Where the target's folder allows it, the bytes go to a temporary file
// beside the target, which is flushed to disk and renamed over it, with the old file's
// owner, group and mode: the file is either the old one or the new one. Where the folder
// does not allow it (no new file there, or the owner cannot be kept), and for a file with
// more than one hard link (a rename would split them), the file is written in place and
// flushed. Returns the reason of a failure, which names the folder or the file that
// refused; an atomic replace that fails leaves the old file and no temporary file.
std::optional<std::string> ReplaceFileContent(const std::filesystem::path& path,
                                              std::string_view bytes);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_DOS_HOST_FILES_H_
