#ifndef QUARVEL_TUNEQUIZ_QUESTION_SET_H_
#define QUARVEL_TUNEQUIZ_QUESTION_SET_H_

#include <string_view>

#include "console/console.h"
#include "tunequiz/quiz_state.h"

namespace quarvel::tunequiz {

// Reads the six sections of a question file into the set's stores, each up to its
// terminator; lines may hold any character of the PC set. A file that cannot be opened,
// ends too soon, holds a field that is not a number or a code outside 16 bits where the tune
// is, more questions than a set can, or fewer than five different answers (the quiz could
// never draw its four wrong choices) ends the program with the platform's error report
// naming the file.
// The name is a DOS name, found as the console finds files: in its current folder, then
// in the data folder for the program's own file names.
void ReadQuestionFile(console::Console& console, std::string_view file_name, QuestionSet& set);

// A new question order: order(i) = i, then each entry swapped with one drawn from 1..N;
// the asked questions and answers follow the order.
void ShuffleQuestions(console::Console& console, QuestionSet& set);

// The loading screen, the reading, the shuffle and then the introduction.
void LoadQuestionSet(console::Console& console, QuizState& quiz, std::string_view file_name,
                     std::string_view quiz_title);

// The introduction in the frame while the set's tune plays, then the "press a key" box.
void ShowIntroScreen(console::Console& console, const QuestionSet& set);

}  // namespace quarvel::tunequiz

#endif  // QUARVEL_TUNEQUIZ_QUESTION_SET_H_
