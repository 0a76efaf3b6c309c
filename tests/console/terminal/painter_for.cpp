// Apart from the tests: term.h defines macros (columns, cursor_visible) that clash with
// ordinary names.
#include "tests/console/terminal/painter_for.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>

#include <cstdio>

#include "console/terminal/terminal_description.h"

namespace quarvel::console {

CellPainter PainterFor(const char* terminal_type, int colours) {
  FILE* nowhere = std::fopen("/dev/null", "w");
  int error = 0;
  const bool loaded = setupterm(terminal_type, fileno(nowhere), &error) == OK;
  std::fclose(nowhere);
  if (!loaded) {
    ADD_FAILURE() << "no description for " << terminal_type;
    return CellPainter();
  }
  TerminalCapabilities capabilities = LoadedTerminalCapabilities();
  if (colours != 0) capabilities.colours = colours;
  CellPainter painter(capabilities);
  del_curterm(cur_term);
  return painter;
}

}  // namespace quarvel::console
