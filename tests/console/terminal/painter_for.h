#ifndef QUARVEL_TESTS_CONSOLE_TERMINAL_PAINTER_FOR_H_
#define QUARVEL_TESTS_CONSOLE_TERMINAL_PAINTER_FOR_H_

#include "console/terminal/cell_painter.h"

namespace quarvel::console {

// A painter for a terminal of the given type, from its description in the terminal database;
// `colours` in place of its own number where it is not 0.
CellPainter PainterFor(const char* terminal_type, int colours = 0);

}  // namespace quarvel::console

#endif  // QUARVEL_TESTS_CONSOLE_TERMINAL_PAINTER_FOR_H_
