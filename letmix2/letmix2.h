#ifndef QUARVEL_LETMIX2_LETMIX2_H_
#define QUARVEL_LETMIX2_LETMIX2_H_

#include "console/console.h"

namespace quarvel::letmix2 {

// The word-scramble puzzle: title, puzzles 1 and 2, and back to the title until Esc there
// hands over to HUBSTART.
void Run(console::Console& console);

inline const console::ProgramInfo kProgram{"letmix2", {}};

}  // namespace quarvel::letmix2

#endif  // QUARVEL_LETMIX2_LETMIX2_H_
