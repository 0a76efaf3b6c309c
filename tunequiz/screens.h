#ifndef QUARVEL_TUNEQUIZ_SCREENS_H_
#define QUARVEL_TUNEQUIZ_SCREENS_H_

#include "console/console.h"
#include "tunequiz/quiz_state.h"

namespace quarvel::tunequiz {

// 40-column mode, the random seed, the title screen and its "press a key" box.
void ShowTitleScreen(console::Console& console);

// The three pages of instructions, each ended by the "press a key" box.
void ShowInstructions(console::Console& console);

// The quiz menu; asks until "A", "B" or "Q" (either case) and returns it as a capital.
char ShowMenu(console::Console& console);

// The questions the summary counts: a question left with ESC before any digit was pressed
// for it does not count.
int QuestionsTaken(const QuizState& quiz);

// The score as a percentage of the possible points, halves rounded up.
int AveragePercent(int score, int questions);

// Questions, score, possible points and average of the quiz just left.
void ShowSummary(console::Console& console, const QuizState& quiz);

// Asks until "Y" or "N": "Y" clears Q and S and returns; "N" says goodbye and starts
// HUBSTART in place of this program.
void AskPlayAgain(console::Console& console, QuizState& quiz);

}  // namespace quarvel::tunequiz

#endif  // QUARVEL_TUNEQUIZ_SCREENS_H_
