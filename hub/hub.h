#ifndef QUARVEL_HUB_HUB_H_
#define QUARVEL_HUB_HUB_H_

#include "console/console.h"

namespace quarvel::hub {

// The Quarvel menu: a digit starts that program in place of the menu, Esc leaves.
void Run(console::Console& console);

inline const console::ProgramInfo kProgram{
    .name = "HUBSTART",
    .data_file_names = {},
    .about = "the Quarvel menu, which starts the three programs",
    .keys = "1 viewreel, 2 tunequiz, 3 letmix2; Esc leaves",
    .settings = {"QUARVEL_SEED, QUARVEL_DATA: passed on to the programs it starts"}};

}  // namespace quarvel::hub

#endif  // QUARVEL_HUB_HUB_H_
