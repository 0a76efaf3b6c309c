#ifndef QUARVEL_CONSOLE_MAIN_H_
#define QUARVEL_CONSOLE_MAIN_H_

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"

namespace quarvel::console {

// The whole of a program's main(): builds the console from the environment
// (QUARVEL_DISPLAY, QUARVEL_SOUND, QUARVEL_SEED, QUARVEL_DATA), runs the program, restores
// the display on every way out (end, error, signal), reports a PlatformError as one line on
// stderr (exit status 1), and replaces the process for ProgramReplaced.
int RunMain(int argc, char** argv, const ProgramInfo& info,
            const std::function<void(Console&)>& run);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_MAIN_H_
