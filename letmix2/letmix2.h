#ifndef QUARVEL_LETMIX2_LETMIX2_H_
#define QUARVEL_LETMIX2_LETMIX2_H_

#include "console/console.h"

namespace quarvel::letmix2 {

// The word-scramble puzzle: title, puzzles 1 and 2, and back to the title until Esc there
// hands over to HUBSTART.
void Run(console::Console& console);

inline const console::ProgramInfo kProgram{
    .name = "letmix2",
    .data_file_names = {},
    .about = "the Quarvel word-scramble puzzle",
    .keys = "1, 2 pick a puzzle; arrows shift letters; PgUp, PgDn, Home, End; Esc"};

}  // namespace quarvel::letmix2

#endif  // QUARVEL_LETMIX2_LETMIX2_H_
