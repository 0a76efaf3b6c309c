#ifndef QUARVEL_TUNEQUIZ_TUNEQUIZ_H_
#define QUARVEL_TUNEQUIZ_TUNEQUIZ_H_

#include "console/console.h"

namespace quarvel::tunequiz {

// The music quiz from its title screen until it hands over to HUBSTART.
void Run(console::Console& console);

inline const console::ProgramInfo kProgram{
    .name = "tunequiz",
    .data_file_names = {"tunequiz.i", "tunequiz.ii"},
    .about = "the Quarvel music quiz",
    .command_line =
        "tunequiz\n"
        "       tunequiz --check FILE   what would play badly in a question file",
    .keys = "A, B pick a quiz, Q quits; 1 to 5 answer; Esc ends a quiz; Y, N play again",
    .settings = {"QUARVEL_SEED=N (the same order of questions every time)",
                 "QUARVEL_DATA=FOLDER (question files when not in the current folder)"}};

}  // namespace quarvel::tunequiz

#endif  // QUARVEL_TUNEQUIZ_TUNEQUIZ_H_
