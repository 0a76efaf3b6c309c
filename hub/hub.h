#ifndef QUARVEL_HUB_HUB_H_
#define QUARVEL_HUB_HUB_H_

#include "console/console.h"

namespace quarvel::hub {

// The Quarvel menu: a digit starts that program in place of the menu, Esc leaves.
void Run(console::Console& console);

inline const console::ProgramInfo kProgram{"HUBSTART", {}};

}  // namespace quarvel::hub

#endif  // QUARVEL_HUB_HUB_H_
