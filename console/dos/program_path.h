#ifndef QUARVEL_CONSOLE_DOS_PROGRAM_PATH_H_
#define QUARVEL_CONSOLE_DOS_PROGRAM_PATH_H_

#include <filesystem>
#include <string>
#include <string_view>

namespace quarvel::console {

// Where the program of a name is, or why none can start.
struct FoundProgram {
  std::filesystem::path path;  // empty when there is none
  // Then: "not found", or what is wrong with the first file of that name met on the way
  // ("/usr/bin/HUBSTART is a folder", "/usr/bin/HUBSTART is not executable").
  std::string problem;
};

// The program a name starts: an executable file of that name in the running program's own
// folder, else the first in the search path's folders (":"-separated, as PATH gives them;
// an empty entry is the current folder).
FoundProgram FindProgram(std::string_view name, const std::filesystem::path& executable_folder,
                         std::string_view search_path);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_DOS_PROGRAM_PATH_H_
