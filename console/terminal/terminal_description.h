#ifndef QUARVEL_CONSOLE_TERMINAL_TERMINAL_DESCRIPTION_H_
#define QUARVEL_CONSOLE_TERMINAL_TERMINAL_DESCRIPTION_H_

#include <string_view>

#include "console/console.h"
#include "console/terminal/palette.h"

namespace quarvel::console {

// The terminal TERM names; refused when it is not set: "terminal: TERM is not set".
const char* TerminalName();

// The one line that refuses the terminal TERM names: 'terminal "dumb": <reason>'.
PlatformError UnusableTerminal(std::string_view reason);

// Why the description of `term` could not be loaded: "terminal: no terminal description for
// foo" when the terminal database has no such entry.
PlatformError TerminalSetupFailure(const char* term);

// Whether the loaded terminal description can place the cursor: without that no screen
// can be drawn.
bool TerminalCanMoveTheCursor();

// Loads the description of the terminal TERM names, for writing to standard output without
// taking the terminal over; refuses one that cannot show the PC's screen as the display
// does. Returns its colours.
ColourDepth DescribeTerminalForOutput();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_TERMINAL_DESCRIPTION_H_
