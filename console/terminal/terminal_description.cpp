#include "console/terminal/terminal_description.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace quarvel::console {

PlatformError UnusableTerminal(std::string_view reason) {
  const char* term = std::getenv("TERM");
  return PlatformError{std::string("terminal \"") + (term ? term : "") +
                       "\": " + std::string(reason)};
}

bool TerminalCanMoveTheCursor() {
  const char* move_cursor = tigetstr("cup");
  return move_cursor != nullptr && move_cursor != reinterpret_cast<char*>(-1);
}

ColourDepth DescribeTerminalForOutput() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) throw UnusableTerminal("cannot be used");
  if (!TerminalCanMoveTheCursor()) {
    throw UnusableTerminal("cannot be used: it cannot move the cursor");
  }
  return DepthForColourCount(tigetnum("colors"));
}

}  // namespace quarvel::console
