#ifndef QUARVEL_TUNEQUIZ_QUIZ_RUN_H_
#define QUARVEL_TUNEQUIZ_QUIZ_RUN_H_

#include "console/console.h"
#include "tunequiz/quiz_state.h"

namespace quarvel::tunequiz {

// Asks the loaded set's questions from question Q + 1 on, until the set is finished or
// ESC is pressed; the summary then reads Q, S and F.
void RunQuiz(console::Console& console, QuizState& quiz);

// The right-answer screen, the question's points and, after every 17th question up to the
// 102nd, the pause screen.
void ShowRightAnswer(console::Console& console, QuizState& quiz);

// The pause screen follows the right answers of questions 17, 34, 51, 68, 85 and 102.
bool IsPauseQuestion(int question_number);
void ShowPauseScreen(console::Console& console);

}  // namespace quarvel::tunequiz

#endif  // QUARVEL_TUNEQUIZ_QUIZ_RUN_H_
