/*
 * Tries a program name in one folder after another and stops at the first file that can start.
 * Candidates that do not exist are skipped, while the first one that exists but cannot start
 * supplies the reported problem, should no later folder do better.
 */
#include "console/dos/program_path.h"

#include <unistd.h>

#include <optional>
#include <system_error>
#include <vector>

namespace quarvel::console {
namespace {

namespace fs = std::filesystem;

// Why the file cannot be started: "" when it can, nullopt when there is no such file.
std::optional<std::string> ProblemWith(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // The status follows symbolic links, so a link to nothing counts as no file.
  if (!fs::exists(status)) return std::nullopt;
  if (fs::is_directory(status)) return path.string() + " is a folder";
  if (!fs::is_regular_file(status)) return path.string() + " is not a file";
  if (access(path.c_str(), X_OK) != 0) return path.string() + " is not executable";
  return "";
}

// The running program's folder, then the search path's folders in order.
std::vector<fs::path> SearchFolders(const fs::path& executable_folder,
                                    std::string_view search_path) {
  std::vector<fs::path> folders;
  if (!executable_folder.empty()) folders.push_back(executable_folder);
  // The <= admits a last empty entry: "/bin:" gives "/bin" and ".", and an empty search path gives
  // ".".
  for (size_t start = 0; start <= search_path.size();) {
    size_t end = search_path.find(':', start);
    if (end == std::string_view::npos) end = search_path.size();
    // An empty entry means the current folder.
    folders.emplace_back(end == start ? std::string_view(".")
                                      : search_path.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

}  // namespace

FoundProgram FindProgram(std::string_view name, const fs::path& executable_folder,
                         std::string_view search_path) {
  FoundProgram found{.path = {}, .problem = "not found"};
  // An empty name would test the folder itself, and one starting with "/" would replace the folder
  // in the join below.
  if (name.empty() || name.find('/') != std::string_view::npos) return found;
  bool problem_seen = false;
  for (const fs::path& folder : SearchFolders(executable_folder, search_path)) {
    const fs::path candidate = folder / name;
    const std::optional<std::string> problem = ProblemWith(candidate);
    if (!problem) continue;
    if (problem->empty()) return {.path = candidate, .problem = {}};
    // Later problems must not overwrite the first.
    if (!problem_seen) found.problem = *problem;
    problem_seen = true;
  }
  return found;
}

}  // namespace quarvel::console
