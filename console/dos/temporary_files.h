#ifndef QUARVEL_CONSOLE_DOS_TEMPORARY_FILES_H_
#define QUARVEL_CONSOLE_DOS_TEMPORARY_FILES_H_

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace quarvel::console {

// The temporary files that a save writes beside its target before renaming them over it.
// Each is named after its writer, ".quarvel-<pid>-<host>-XXXXXX", so that one left behind by
// a writer that was killed mid-save can be told from one that a running save still writes.

// What the temporary files of the process `pid` on this host are named from.
std::string TemporaryFilePrefix(pid_t pid);

struct TemporaryFile {
  int fd = -1;  // -1 with errno set when none could be made
  std::string path{};
};

// Removes the stale temporary files in `folder`, then makes one of this process's there.
// Stale are those named by this host and by a process that is gone, or by this process but
// not made by it (an earlier process had its id); those of other hosts and of running
// processes are left.
TemporaryFile CreateTemporaryFile(const std::filesystem::path& folder);

// The temporary file was renamed or removed: a later file of that name is no longer this
// process's own.
void ReleaseTemporaryFile(const std::string& path);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_DOS_TEMPORARY_FILES_H_
