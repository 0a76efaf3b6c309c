#ifndef QUARVEL_CONSOLE_PROGRAM_PATH_H_
#define QUARVEL_CONSOLE_PROGRAM_PATH_H_

#include <filesystem>
#include <optional>
#include <string_view>

namespace quarvel::console {

// The program a name starts: an executable file of that name in the running program's own
// folder, else the first in the search path's folders (":"-separated, as PATH gives them;
// an empty entry is the current folder); nullopt when there is none.
std::optional<std::filesystem::path> FindProgram(std::string_view name,
                                                 const std::filesystem::path& executable_folder,
                                                 std::string_view search_path);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PROGRAM_PATH_H_
