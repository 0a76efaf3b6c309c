#ifndef QUARVEL_VIEWREEL_VIEWREEL_H_
#define QUARVEL_VIEWREEL_VIEWREEL_H_

#include "console/console.h"

namespace quarvel::viewreel {

// The show-sequence editor: start-up, the list and its editors, until saving or leaving
// ends the program.
void Run(console::Console& console);

inline const console::ProgramInfo kProgram{"viewreel", {"viewreel.wnd"}};

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_VIEWREEL_H_
