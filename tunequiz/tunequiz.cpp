/*
 * Runs the music quiz from start to end: title, instructions and tune once, then menu, quiz and
 * summary in a loop that is left only when AskPlayAgain hands over to the next program.
 */
#include "tunequiz/tunequiz.h"

#include <array>
#include <memory>
#include <string_view>

#include "tunequiz/question_set.h"
#include "tunequiz/quiz_run.h"
#include "tunequiz/quiz_state.h"
#include "tunequiz/screens.h"
#include "tunequiz/tunes.h"

namespace quarvel::tunequiz {
namespace {

struct Quiz {
  char menu_key;
  std::string_view file_name;
  std::string_view title;
};

constexpr std::array<Quiz, 2> kQuizzes = {{
    {'A', kFirstQuestionFile, "Platterama I"},
    {'B', kSecondQuestionFile, "Platterama II"},
}};

}  // namespace

void Run(console::Console& console) {
  // One state serves all rounds; each load writes over the set of the round before.
  auto quiz = std::make_unique<QuizState>();
  ShowTitleScreen(console);
  ShowInstructions(console);
  PlayBuiltInTune(console);
  for (;;) {
    const char choice = ShowMenu(console);
    for (const Quiz& offered : kQuizzes) {
      // "Q" matches no entry, so it goes straight to AskPlayAgain.
      if (choice != offered.menu_key) continue;
      LoadQuestionSet(console, *quiz, offered.file_name, offered.title);
      RunQuiz(console, *quiz);
      ShowSummary(console, *quiz);
    }
    AskPlayAgain(console, *quiz);
  }
}

}  // namespace quarvel::tunequiz
