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

// The mkstemp pattern of this process's temporary file in `folder`.
std::string TemporaryFilePattern(const std::filesystem::path& folder);

// Removes the temporary files in `folder` whose writer no longer runs: named by this host and
// by a process that is gone. A file named by this process itself is stale too, since its
// one save at a time has not begun (call this before making the new temporary file): an
// earlier process had the id. Files of other hosts, and of running processes, are left.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_DOS_TEMPORARY_FILES_H_
