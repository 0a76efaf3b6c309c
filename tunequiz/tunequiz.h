#ifndef QUARVEL_TUNEQUIZ_TUNEQUIZ_H_
#define QUARVEL_TUNEQUIZ_TUNEQUIZ_H_

#include <string>
#include <string_view>

#include "console/console.h"

namespace quarvel::tunequiz {

// The music quiz from its title screen until it hands over to HUBSTART.
void Run(console::Console& console);

// The title on its screens.
inline constexpr std::string_view kTitle = "Platterama";

// The question files of the two quizzes, found in the current folder or the data folder.
inline constexpr std::string_view kFirstQuestionFile = "tunequiz.i";
inline constexpr std::string_view kSecondQuestionFile = "tunequiz.ii";

inline const console::ProgramInfo kProgram{
    .name = "tunequiz",
    .data_file_names = {std::string(kFirstQuestionFile), std::string(kSecondQuestionFile)},
    .about = "the Quarvel music quiz",
    .command_line =
        "tunequiz\n"
        "       tunequiz --check FILE   what would play badly in a question file",
    .keys = "A, B pick a quiz, Q quits; 1 to 5 answer; Esc ends a quiz; Y, N play again",
    .settings = {"QUARVEL_SEED=N (the same order of questions every time)",
                 "QUARVEL_DATA=FOLDER (question files when not in the current folder)"}};

}  // namespace quarvel::tunequiz

#endif  // QUARVEL_TUNEQUIZ_TUNEQUIZ_H_
