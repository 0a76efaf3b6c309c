#ifndef QUARVEL_CONSOLE_RUNTIME_CLEAR_WINDOW_H_
#define QUARVEL_CONSOLE_RUNTIME_CLEAR_WINDOW_H_

#include "console/console.h"

namespace quarvel::console {

// The video service's function number that scrolls a window up (the one ClearWindow takes).
inline constexpr int kScrollWindowUpFunction = 6;

// Blanks a rectangle (zero-based rows and columns, corners included) to spaces in one
// attribute through the video service that scrolls a window up. Each value is taken
// through its low byte; the programs always pass line count 0 and function 6.
void ClearWindow(Console& console, int top, int left, int bottom, int right, int attribute,
                 int line_count, int function);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_RUNTIME_CLEAR_WINDOW_H_
