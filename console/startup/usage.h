#ifndef QUARVEL_CONSOLE_STARTUP_USAGE_H_
#define QUARVEL_CONSOLE_STARTUP_USAGE_H_

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"

namespace quarvel::console {

// What a program prints instead of running when its whole command line is "--help" (a short
// usage) or "--version"; nullopt for any other command line, which the program reads itself.
std::optional<std::string> HelpOrVersion(const std::vector<std::string>& arguments,
                                         const ProgramInfo& info);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_STARTUP_USAGE_H_
