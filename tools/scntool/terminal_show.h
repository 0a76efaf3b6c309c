#ifndef QUARVEL_TOOLS_SCNTOOL_TERMINAL_SHOW_H_
#define QUARVEL_TOOLS_SCNTOOL_TERMINAL_SHOW_H_

#include <string>

#include "console/terminal/terminal_colours.h"
#include "tools/scntool/screen.h"

namespace quarvel::scntool {

// The screen as text with colour escapes, as the terminal display leaves its last screen:
// rows up to the last that shows anything, each ended by a colour reset and a line end (a
// blank screen is a line end alone).
std::string ScreenForTerminal(const Screen& screen, console::ColourDepth depth);

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_TERMINAL_SHOW_H_
