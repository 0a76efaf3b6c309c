#ifndef QUARVEL_CONSOLE_TERMINAL_TERMINAL_FRONTEND_H_
#define QUARVEL_CONSOLE_TERMINAL_TERMINAL_FRONTEND_H_

#include <memory>
#include <string>

#include "console/devices.h"
#include "console/pc/screen_image.h"

namespace quarvel::console {

struct TerminalOptions {
  // Every update sends the whole screen again instead of the cells that changed: the
  // benchmarks' naive baseline.
  bool full_redraw = false;
};

// The text screen and keyboard on the terminal of standard input and output (ncursesw).
// A PlatformError when either is not a terminal. Ctrl-C sends SIGINT (see
// console/runtime/ending.h).
std::unique_ptr<Frontend> MakeTerminalFrontend(TerminalOptions options);

// A screen for standard output, for showing it without taking the terminal over, as the
// display leaves its last screen: the rows up to the last that shows anything, in the colours
// of the terminal TERM names, each ended by a colour reset and a line end (a blank screen is
// a line end alone). A PlatformError when that terminal cannot show it: it cannot move the
// cursor, or it is narrower than the screen.
std::string ScreenForStandardOutput(const ScreenImage& screen);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_TERMINAL_FRONTEND_H_
