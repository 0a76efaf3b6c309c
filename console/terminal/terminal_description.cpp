// Apart from the rest of the display: term.h defines macros (lines, columns) that clash
// with ordinary names.
#include "console/terminal/terminal_description.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace quarvel::console {

std::string WhyTerminalUnusable(const char* term) {
  int found = 0;
  if (setupterm(term, STDOUT_FILENO, &found) == OK) {
    del_curterm(cur_term);
    return "cannot be used";
  }
  if (found == 0) return std::string("no terminal description for ") + term;
  return "cannot be used: no terminal descriptions are installed";
}

}  // namespace quarvel::console
