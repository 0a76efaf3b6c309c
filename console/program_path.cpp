/*
 * Finds the file to run for a bare program name, trying the executable's own folder and then the
 * search path from left to right.
 */
#include "console/program_path.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace quarvel::console {
namespace {

bool IsExecutableFile(const std::filesystem::path& path) {
  std::error_code error;
  // Folders can pass the X_OK test too, so the file type is checked first; the error code keeps a
  // failed lookup from throwing.
  return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::filesystem::path> FindProgram(std::string_view name,
                                                 const std::filesystem::path& executable_folder,
                                                 std::string_view search_path) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  if (!executable_folder.empty() && IsExecutableFile(executable_folder / name)) {
    return executable_folder / name;
  }
  // `<=` lets a trailing colon count as an empty entry: "/bin:" gives "/bin", then "." at start 5.
  for (size_t start = 0; start <= search_path.size();) {
    size_t end = search_path.find(':', start);
    if (end == std::string_view::npos) end = search_path.size();
    // An empty PATH entry means the current folder.
    const std::filesystem::path folder(end == start ? std::string_view(".")
                                                    : search_path.substr(start, end - start));
    if (IsExecutableFile(folder / name)) return folder / name;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace quarvel::console
