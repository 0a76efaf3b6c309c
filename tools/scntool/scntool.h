#ifndef QUARVEL_TOOLS_SCNTOOL_SCNTOOL_H_
#define QUARVEL_TOOLS_SCNTOOL_SCNTOOL_H_

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace quarvel::scntool {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Where a run of the tool works: relative paths are taken from `folder`; `today` dates
// exported art (CCYYMMDD); `in` and `out` are what "-" names.
struct ToolContext {
  std::filesystem::path folder;
  std::string today;
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

// Runs the command of `arguments` (those after the program's name) and returns the exit
// status; a failure is one line on `err`, and so is output that `out` did not take.
int RunScntool(const std::vector<std::string>& arguments, const ToolContext& context);

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_SCNTOOL_H_
