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
    "tunequiz", {std::string(kFirstQuestionFile), std::string(kSecondQuestionFile)}};

}  // namespace quarvel::tunequiz

#endif  // QUARVEL_TUNEQUIZ_TUNEQUIZ_H_
