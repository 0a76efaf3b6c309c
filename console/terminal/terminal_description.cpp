// Apart from the rest of the display: term.h defines macros (lines, columns) that clash
// with ordinary names.
#include "console/terminal/terminal_description.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace quarvel::console {

const char* TerminalName() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') throw PlatformError{"terminal: TERM is not set"};
  return term;
}

PlatformError UnusableTerminal(std::string_view reason) {
  const char* term = std::getenv("TERM");
  return PlatformError{std::string("terminal \"") + (term ? term : "") +
                       "\": " + std::string(reason)};
}

PlatformError TerminalSetupFailure(const char* term) {
  int found = 0;
  if (setupterm(term, STDOUT_FILENO, &found) == OK) {
    del_curterm(cur_term);
    return UnusableTerminal("cannot be used");
  }
  if (found == 0)
    return PlatformError{std::string("terminal: no terminal description for ") + term};
  return UnusableTerminal("cannot be used: no terminal descriptions are installed");
}

bool TerminalCanMoveTheCursor() {
  const char* move_cursor = tigetstr("cup");
  return move_cursor != nullptr && move_cursor != reinterpret_cast<char*>(-1);
}

ColourDepth DescribeTerminalForOutput() {
  const char* term = TerminalName();
  int error = 0;
  if (setupterm(term, STDOUT_FILENO, &error) != OK) throw TerminalSetupFailure(term);
  if (!TerminalCanMoveTheCursor()) {
    throw UnusableTerminal("cannot be used: it cannot move the cursor");
  }
  return DepthForColourCount(tigetnum("colors"));
}

}  // namespace quarvel::console
